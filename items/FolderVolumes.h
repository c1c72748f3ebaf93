#pragma once
// The rules of the volumes that hold the items of a result view, whose items live in many folders: whether
// a folder's volume keeps real permission bits, compares names with case, and which characters a name on
// it may not hold. The mount table is read once; the last folder asked about is remembered, since items
// of one folder come in a row.

#include <string>

#include "platform/MountTable.h"

namespace tp {

class FolderVolumes {
public:
    FolderVolumes() { MountTable::ReadCurrent(mounts_); }

    // Whether the permission bits of the volume holding `folder` are real.
    bool PosixModesAt(const std::string& folder) {
        Look(folder);
        return posixModes_;
    }
    // Whether names on the volume holding `folder` compare with case.
    bool CaseSensitiveAt(const std::string& folder) {
        Look(folder);
        return caseSensitive_;
    }
    std::string ForbiddenChars(const std::string& folder) const {
        const MountEntry* mount = mounts_.MountOf(folder);
        return mount ? ForbiddenNameChars(*mount) : std::string("/");
    }
    std::string VolumeRoot(const std::string& path) const { return mounts_.VolumeRoot(path); }

private:
    void Look(const std::string& folder) {
        if (looked_ && folder == lastFolder_) return;
        const MountEntry* mount = mounts_.MountOf(folder);
        posixModes_ = mount ? HasPosixModes(*mount) : true;
        caseSensitive_ = mount ? IsCaseSensitive(*mount) : true;
        lastFolder_ = folder;
        looked_ = true;
    }

    MountTable mounts_;
    std::string lastFolder_;
    bool looked_ = false;
    bool posixModes_ = true;
    bool caseSensitive_ = true;
};

}  // namespace tp
