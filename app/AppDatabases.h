#pragma once

#include <string>

struct sqlite3;

// The two databases of the game: "puzzles.db" read-only and "users.db" read-write, and whether the
// users database keeps the player's progress. Closed when it goes away. Main thread only.
class AppDatabases {
public:
    AppDatabases() = default;
    AppDatabases(const AppDatabases&) = delete;
    AppDatabases& operator=(const AppDatabases&) = delete;
    ~AppDatabases() { close(); }

    // Opens both from the directory the host names, or from the resources "database/..." when it
    // names none; a puzzles.db that does not open in the directory is opened read-only from the
    // resources, and users.db is never created. Every step is logged; a database that does not
    // open is logged and its handle stays null.
    void open();
    // When the users database did not open, is not a readable database or holds no table, runs on
    // a copy of the shipped users database held in memory instead, and logs that progress will not
    // be kept. A usable one is mended at the door.
    void ensureUsersDatabase();
    // Once prepared statements on them are finalized.
    void close();

    sqlite3* puzzles() const { return puzzles_; }
    sqlite3* users() const { return users_; }

    bool keepsProgress() const { return keepsProgress_; }
    // Once a run, when progress is not kept: an alert with `tag` telling the player so, the data
    // directory and why (nobody hears the answer). Nothing while progress is kept.
    void tellProgressNotKept(int tag);

private:
    sqlite3* puzzles_ = nullptr;
    sqlite3* users_ = nullptr;
    bool keepsProgress_ = true;
    bool progressNotKeptTold_ = false;
    std::string progressProblem_;
};
