#pragma once

#include "engine/base/Ref.h"

struct sqlite3;

// The settings kept in the one row of the users database's `config` table: the sound switch, the
// theme, the tutorial flags, and the music switch and theme count carried along unused. Read once
// at launch; whoever changes a setting writes the row back with updateDatabase(). Main thread only.
class Config : public engine::Ref {
public:
    // A configuration with the defaults of a missing row, not yet tied to a database.
    static Config* create();

    // Brings the table up to date, reads the row (the defaults, with a warning, when there is none)
    // and loads the saved theme's sprite sheets. A stored theme that is no theme id, or whose two
    // sheets are not among the resources, is taken as theme 0 with a warning; the row keeps it
    // until a setting is written. Always true.
    bool initWithDatabase(sqlite3* db);
    // Adds the columns tutorial_hint, tutorial_undo and theme_count to a table of the older version.
    void updateDBSchema();
    // Writes all six columns to every row of the table; the result is not checked.
    void updateDatabase();

    // Drops the sprite-frame sheets "<folder>/theme<NN>-0.plist" and "-1.plist" of the current theme
    // (NN = theme id + 1, folder the sprite-sheet folder) and loads those of `theme`, which becomes
    // the current one. Nothing happens when `theme` is already current, unless `force` is set.
    // The database is not written.
    void setTheme(unsigned theme, bool force);
    virtual int getTheme() const { return theme_; }

    unsigned getMusic() const { return music_; }
    unsigned getSound() const { return sound_; }
    void setSound(unsigned sound) { sound_ = sound; }
    int getTutorialHint() const { return tutorialHint_; }
    void setTutorialHint(int pending) { tutorialHint_ = pending; }
    int getTutorialUndo() const { return tutorialUndo_; }
    void setTutorialUndo(int pending) { tutorialUndo_ = pending; }
    unsigned getThemeCount() const { return themeCount_; }

private:
    Config() = default;

    void useDefaults();

    int theme_ = 0;
    sqlite3* db_ = nullptr;
    unsigned music_ = 1;
    unsigned sound_ = 1;
    int tutorialHint_ = 1;
    int tutorialUndo_ = 1;
    unsigned themeCount_ = 3;
};
