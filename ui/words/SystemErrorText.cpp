#include "words/SystemErrorText.h"

#include <QCoreApplication>
#include <cerrno>
#include <system_error>

namespace varnix {

namespace {

constexpr const char* Context = "varnix::SystemErrorText";

struct KnownError {
    int errnum;
    // The C library's English message, which the translation starts from, or the program's own.
    const char* text;
    // The program words it itself: "device" is the radio here, not the card or the drive.
    bool own = false;
};

// The errors that reading and writing a file on a disk or a card can meet.
constexpr KnownError KnownErrors[] = {
    {ENOENT, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "No such file or directory")},
    {EACCES, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Operation not permitted")},
    {ENOSPC, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "No space left on the card or drive"),
     true},
    {EDQUOT, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Disk quota exceeded")},
    {EROFS, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Read-only file system")},
    {EISDIR, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Is a directory")},
    {ENOTDIR, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Not a directory")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "File name too long")},
    {ELOOP, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Too many levels of symbolic links")},
    {EIO, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Input/output error")},
    {EFBIG, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "File too large")},
    {EBUSY, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Device or resource busy")},
    {EEXIST, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "File exists")},
    {EXDEV, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Invalid cross-device link")},
    {EMFILE, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Too many open files")},
    {ENFILE, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Too many open files in system")},
    {ENOMEM, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Cannot allocate memory")},
    {EINVAL, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Invalid argument")},
    {ENXIO, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "No such device or address")},
    {ENODEV, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "No such device")},
    {EOPNOTSUPP, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Operation not supported")},
    {EAGAIN, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Resource temporarily unavailable")},
    {EINTR, QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Interrupted system call")},
    {EOVERFLOW,
     QT_TRANSLATE_NOOP("varnix::SystemErrorText", "Value too large for defined data type")},
};

} // namespace

QString systemErrorText(int errnum) {
    for (const KnownError& known : KnownErrors) {
        if (known.errnum != errnum) {
            continue;
        }
        // Without a translation the C library speaks, as it always has.
        const QString translated = QCoreApplication::translate(Context, known.text);
        if (known.own || translated != QLatin1String(known.text)) {
            return translated;
        }
        break;
    }
    return QString::fromStdString(std::generic_category().message(errnum));
}

} // namespace varnix
