#pragma once

#include "engine/base/Ref.h"

#include <string>

struct sqlite3;

// One row of the users database's `profiles` table: the player's name, the mode being played, the
// current pack and puzzle of each mode and the hint points. Read once at launch; changes stay in
// memory until the caller runs updateDatabase(). Main thread only.
class PlayerProfile : public engine::Ref {
public:
    // The pk of the row the default profile is stored as, and the older version's saves go to.
    static constexpr int kDefaultPrimaryKey = 1;

    // The profile of a row that cannot be read: "Player", Relax, every position 0, 10 hint points.
    static PlayerProfile* create();

    // Reads the row with primary key `pk`; the defaults when there is none. Always true.
    bool initWithPrimaryKey(int pk, sqlite3* db);
    // Writes every column to the row of this profile's pk; the result is not checked.
    void updateDatabase();
    // For a profiles table without rows: the default profile, stored as the row with
    // kDefaultPrimaryKey; null (logged) when the row cannot be inserted.
    static PlayerProfile* insertDefaultProfile(sqlite3* db);

    int getPrimaryKey() const { return primaryKey_; }
    const std::string& getName() const { return name_; }

    // 0 Relax, 1 Challenge; any other mode is taken as Relax (logged).
    unsigned getMode() const { return mode_; }
    void setMode(unsigned mode);

    // The position of the current mode.
    unsigned getCurrentPack() const { return pack_[mode_]; }
    unsigned getCurrentPuzzle() const { return puzzle_[mode_]; }
    void setCurrentPack(unsigned pack) { pack_[mode_] = pack; }
    void setCurrentPuzzle(unsigned puzzle) { puzzle_[mode_] = puzzle; }
    // The position of a mode (0 Relax, any other Challenge), whichever mode is current.
    unsigned getPackOfMode(unsigned mode) const { return pack_[mode == 0 ? 0 : 1]; }
    unsigned getPuzzleOfMode(unsigned mode) const { return puzzle_[mode == 0 ? 0 : 1]; }

    int getHintPoint() const { return hintPoint_; }
    // A negative count stores 0.
    void setHintPoint(int points);
    // Spends one point when there is one; returns what is left.
    int useHintPoint();
    void addHintPoint();

protected:
    // Finalizes the statements shared by all profiles once the last profile is gone.
    ~PlayerProfile() override;

private:
    static constexpr int kDefaultHintPoints = 10;

    PlayerProfile();

    void useDefaults();
    bool insertIntoDatabase();

    sqlite3* db_ = nullptr;
    int primaryKey_ = 0;
    unsigned pack_[2] = {0, 0};
    unsigned puzzle_[2] = {0, 0};
    int hintPoint_ = kDefaultHintPoints;
    std::string name_ = "Player";
    unsigned mode_ = 0;
};
