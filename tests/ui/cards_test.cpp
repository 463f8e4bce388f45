// Which mounted volumes are cards: the rule over volumes as the system describes them, and the
// system's own list with a FAT image mounted through FUSE.

#include "Cards.h"
#include "fat_card.h"

#include <QTemporaryDir>
#include <QTest>

using namespace varnix;
using namespace Qt::StringLiterals;

// addColumn and QFETCH carry each value through Qt's meta-type system, so the list type has to be
// declared to it before it can be a column.
Q_DECLARE_METATYPE(QList<varnix::Volume>)

class CardsTest : public QObject {
    Q_OBJECT

private slots:
    void cardsAmongTheVolumes_data();
    void cardsAmongTheVolumes();
    void mountedFatImageIsACard();
};

void CardsTest::cardsAmongTheVolumes_data() {
    QTest::addColumn<QList<Volume>>("volumes");
    QTest::addColumn<QStringList>("cards");
    const Volume root{u"/"_s, "ext4", false};
    const Volume home{u"/home"_s, "ext4", false};
    QTest::newRow("a desktop without a card") << QList<Volume>{root, home} << QStringList{};
    QTest::newRow("FAT under /media/USER")
        << QList<Volume>{root, {u"/media/ann/CARD"_s, "vfat", false}}
        << QStringList{u"/media/ann/CARD"_s};
    // The volumes come in as Z then A and are expected back as A then Z, so a result in mount
    // order would fail.
    QTest::newRow("exFAT under /run/media, two of them, sorted")
        << QList<Volume>{{u"/run/media/ann/Z"_s, "exfat", false},
                         {u"/run/media/ann/A"_s, "fuseblk", false}}
        << QStringList{u"/run/media/ann/A"_s, u"/run/media/ann/Z"_s};
    QTest::newRow("FAT elsewhere: the system's EFI partition")
        << QList<Volume>{root, {u"/boot/efi"_s, "vfat", false}} << QStringList{};
    // "/mediaX/CARD" begins with the characters "/media" without lying under that folder, and
    // "/media" is the folder itself. A bare prefix comparison would take both.
    QTest::newRow("FAT named like the mount folder, but beside it")
        << QList<Volume>{{u"/mediaX/CARD"_s, "vfat", false}, {u"/media"_s, "vfat", false}}
        << QStringList{};
    QTest::newRow("another file system under /media")
        << QList<Volume>{{u"/media/ann/backup"_s, "ext4", false}} << QStringList{};
    QTest::newRow("any file system on a disk marked removable")
        << QList<Volume>{{u"/mnt/stick"_s, "ext4", true}} << QStringList{u"/mnt/stick"_s};
    QTest::newRow("the system's root, even on a removable disk")
        << QList<Volume>{{u"/"_s, "ext4", true}} << QStringList{};
    // The same folder comes once with a trailing slash and once without. One entry, spelled
    // without the slash, is expected.
    QTest::newRow("a card mounted twice is listed once")
        << QList<Volume>{{u"/media/ann/CARD/"_s, "vfat", true},
                         {u"/media/ann/CARD"_s, "vfat", true}}
        << QStringList{u"/media/ann/CARD"_s};
}

void CardsTest::cardsAmongTheVolumes() {
    QFETCH(QList<Volume>, volumes);
    QFETCH(QStringList, cards);
    QCOMPARE(cardFolders(volumes), cards);
}

// The system's own list, passed through the same rule with the image's mount folder as the
// desktop's. Without that folder, the image (on no disk marked removable) is no card.
void CardsTest::mountedFatImageIsACard() {
    // The folder is declared before the card, so it is destroyed after it: it holds both the image
    // and the place where the image is mounted.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString media = folder.filePath(u"media"_s);
    const QString root = media + u"/CARD"_s;
    const test::FatCard card(folder.filePath(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));

    // The list is read only once the card is mounted, or the search below could not find it.
    const QList<Volume> volumes = mountedVolumes();
    const auto mounted = std::find_if(volumes.begin(), volumes.end(),
                                      [&](const Volume& v) { return v.rootPath == root; });
    // QVERIFY returns from the test on failure, which keeps the end iterator from being
    // dereferenced in the next lines.
    QVERIFY(mounted != volumes.end());
    QCOMPARE(mounted->fileSystemType, QByteArray("fuse.fusefat"));
    // With the removable mark ruled out, only the folder can make this volume a card. The two
    // checks below therefore differ in the folder argument alone.
    QVERIFY(!mounted->removable);

    QVERIFY(cardFolders(volumes, {media}).contains(root));
    QVERIFY(!cardFolders(volumes).contains(root));
}

QTEST_MAIN(CardsTest)
#include "cards_test.moc"
