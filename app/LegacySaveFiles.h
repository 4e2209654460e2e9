#pragma once

#include <string>

class AppDatabases;

// The older version's "game.sav" and "game.cfg" in "files/" of the writable directory, imported
// into the users database once and then moved aside. Main thread only.
class LegacySaveFiles {
public:
    explicit LegacySaveFiles(const AppDatabases& databases) : databases_(databases) {}
    LegacySaveFiles(const LegacySaveFiles&) = delete;
    LegacySaveFiles& operator=(const LegacySaveFiles&) = delete;

    bool exists(const std::string& name) const;
    // Renames the file to its name with ".ubk130" appended; true when that worked.
    bool backUp(const std::string& name) const;
    // "game.sav" into profile pk 1, "game.cfg" into the config row; true when the row changed in a
    // users database on disk, or the file is empty and has nothing to give. A file over 64 KiB is
    // no save: it is not read (logged).
    bool importSaveFile() const;
    bool importConfigFile() const;
    // Each file that exists is imported and, once the import reached a users database on disk,
    // moved aside ("game.sav backup", "game.cfg backup"); otherwise it stays for the next launch
    // (logged).
    void importAll() const;

private:
    const AppDatabases& databases_;
};
