// Which mounted volumes are cards: the rule over volumes as the system describes them, the
// system's mount table as it is read, the system's own list with a FAT image mounted through
// FUSE, and a card whose FUSE process is stopped.

#include "desktop/Cards.h"
#include "fat_card.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace varnix;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<varnix::Volume>)

class CardsTest : public QObject {
    Q_OBJECT

private slots:
    void cardsAmongTheVolumes_data();
    void cardsAmongTheVolumes();
    void volumesFromTheMountTable();
    void mountedFatImageIsACard();
    void stoppedCardIsLeftOutWithoutWaitingTwice();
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
    QTest::newRow("exFAT under /run/media, two of them, sorted")
        << QList<Volume>{{u"/run/media/ann/Z"_s, "exfat", false},
                         {u"/run/media/ann/A"_s, "fuseblk", false}}
        << QStringList{u"/run/media/ann/A"_s, u"/run/media/ann/Z"_s};
    QTest::newRow("FAT elsewhere: the system's EFI partition")
        << QList<Volume>{root, {u"/boot/efi"_s, "vfat", false}} << QStringList{};
    QTest::newRow("FAT named like the mount folder, but beside it")
        << QList<Volume>{{u"/mediaX/CARD"_s, "vfat", false}, {u"/media"_s, "vfat", false}}
        << QStringList{};
    QTest::newRow("another file system under /media")
        << QList<Volume>{{u"/media/ann/backup"_s, "ext4", false}} << QStringList{};
    QTest::newRow("any file system on a disk marked removable")
        << QList<Volume>{{u"/mnt/stick"_s, "ext4", true}} << QStringList{u"/mnt/stick"_s};
    QTest::newRow("the system's root, even on a removable disk")
        << QList<Volume>{{u"/"_s, "ext4", true}} << QStringList{};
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

// The kernel's format (proc(5)): optional fields up to a lone "-", escaped blanks and
// backslashes in paths. Lines that are not whole are passed over.
void CardsTest::volumesFromTheMountTable() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString table = folder.filePath(u"mountinfo"_s);
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("22 1 0:21 / / rw,relatime shared:1 - tmpfs none rw\n"
               "46 22 0:41 / /media/ann/MY\\040CARD rw,nosuid - fuse.fusefat fusefat rw\n"
               "47 22 0:42 / /run/media/ann/a\\134b rw shared:3 master:2 - exfat /dev/sdz9 rw\n"
               "not a mount\n"
               "48 22 0:43 / /mnt/cut rw - vfat\n"
               "\n"
               "49 22 0:44 /sub /mnt/last rw,noatime - ext4 card ro");
    file.close();

    QList<std::pair<QString, QByteArray>> read;
    for (const Volume& volume : mountedVolumes(table)) {
        read.append({volume.rootPath, volume.fileSystemType});
        QVERIFY(!volume.removable);
    }
    const QList<std::pair<QString, QByteArray>> expected{{u"/"_s, "tmpfs"},
                                                         {u"/media/ann/MY CARD"_s, "fuse.fusefat"},
                                                         {u"/run/media/ann/a\\b"_s, "exfat"},
                                                         {u"/mnt/last"_s, "ext4"}};
    QCOMPARE(read, expected);
    QVERIFY(mountedVolumes(folder.filePath(u"missing"_s)).isEmpty());
}

// The system's own list, passed through the same rule with the image's mount folder as the
// desktop's. Without that folder, the image (on no disk marked removable) is no card.
void CardsTest::mountedFatImageIsACard() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString media = folder.filePath(u"media"_s);
    const QString root = media + u"/CARD"_s;
    const test::FatCard card(folder.filePath(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));

    const QList<Volume> volumes = mountedVolumes();
    const auto mounted = std::find_if(volumes.begin(), volumes.end(),
                                      [&](const Volume& v) { return v.rootPath == root; });
    QVERIFY(mounted != volumes.end());
    QCOMPARE(mounted->fileSystemType, QByteArray("fuse.fusefat"));
    QVERIFY(!mounted->removable);

    QVERIFY(cardFolders(volumes, {media}).contains(root));
    QVERIFY(!cardFolders(volumes).contains(root));
}

// A card whose FUSE process is stopped answers nothing: it is left out after the time, and a
// second round does not wait for it again, nor ask it again. Once the process goes on, it answers.
void CardsTest::stoppedCardIsLeftOutWithoutWaitingTwice() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString root = folder.filePath(u"media/CARD"_s);
    const QString healthy = folder.path();
    const test::FatCard card(folder.filePath(u"card.img"_s), root);
    QVERIFY2(card.error().isEmpty(), qPrintable(card.error()));
    QCOMPARE(answeringFolders({root, healthy}), QStringList({root, healthy}));
    QVERIFY(!inSilentFolder(root));

    std::optional<test::StoppedCard> stopped(std::in_place, card);
    QVERIFY(stopped->stopped());
    // The mount table still lists it, without waiting on it.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(cardFolders(mountedVolumes(), {folder.filePath(u"media"_s)}).contains(root));
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));

    clock.restart();
    QCOMPARE(answeringFolders({root, healthy}, std::chrono::milliseconds(300)),
             QStringList{healthy});
    QVERIFY2(clock.elapsed() >= 300 && clock.elapsed() < 1000,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(inSilentFolder(root + u"/flarmcfg.txt"_s));
    QVERIFY(inSilentFolder(root + u"/"_s));
    QVERIFY(!inSilentFolder(healthy));
    QVERIFY(!inSilentFolder(root + u"X/flarmcfg.txt"_s));

    clock.restart();
    QCOMPARE(answeringFolders({root, healthy}, std::chrono::milliseconds(300)),
             QStringList{healthy});
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));

    stopped.reset();
    QTRY_VERIFY(!inSilentFolder(root));
    QCOMPARE(answeringFolders({root}), QStringList{root});
}

QTEST_MAIN(CardsTest)
#include "cards_test.moc"
