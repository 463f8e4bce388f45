#pragma once

// The file that the window loaded or saved last, with its bytes as they were then. Another
// program (a flight planner, a second window) may write that file meanwhile; a save that would
// replace it then asks first, so that its work is not undone in silence. Bytes are compared, not
// times: a FAT card keeps times to two seconds.
//
// The remembered file may lie on a card that stops answering later, while the save goes
// elsewhere: nothing here asks the file system about it again, but for reading its bytes once the
// target, the same file, was found on a card that answered.

#include "commands.h"

#include <QString>
#include <optional>
#include <string>

namespace varnix {

class LastFile {
public:
    enum class Use { Loaded, Saved };

    // fileName (absolute) was loaded or saved with these bytes just now: its file system answered
    // a moment ago, and is asked once more here for the file's identity.
    void remember(const QString& fileName, std::string bytes, Use use);

    // Whether a save to fileName would replace the remembered file and that file's bytes are no
    // longer those remembered. The same file may be named in another letter case on a card, or
    // through a link. A file that is gone has lost nothing; one that can no longer be read whole
    // has changed. Asks fileName's file system, which must have answered just before.
    bool changedBeforeReplacing(const QString& fileName) const;

    // The remembered file's name, without its folder.
    QString name() const;
    Use use() const { return use_; }

private:
    bool sameFile(const QString& target) const;

    QString fileName_;
    std::string bytes_;
    Use use_ = Use::Loaded;
    // The file's identity when remembered, if it could be found.
    std::optional<FileIdentity> identity_;
};

} // namespace varnix
