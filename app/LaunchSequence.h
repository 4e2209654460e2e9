#pragma once

class AppGlobals;
class Config;
class Statistics;
struct sqlite3;

// The launch's data after its head (runLaunchHead), on `globals`:
//   0. a users database that did not open, is not readable or holds no table is replaced by a
//      copy of the shipped one in memory;
//   1. the older version's "game.sav" and "game.cfg" imported and moved aside;
//   2. the configuration (which loads the saved theme's sprite sheets);
//   3. the profile; 4. the four packs; 5. the statistics;
//   6. the theme's sounds preloaded;
//   7. the 48-bit random generator seeded with the time in seconds;
//   8. the move record files of the packs; 9. the saved version.
// Every step logs its start and end lines. The layers above go on with the theme manager, the
// scores of the achievements front and the first scene (launchGame).
void runLaunchSequence(AppGlobals* globals);

// Steps 2 and 5: each creates its object and initialises it from the users database between its
// start and end lines; one that does not initialise is null after the failure line.
Config* createConfiguration(sqlite3* usersDb);
Statistics* createStatistics(sqlite3* usersDb);

// The application leaves the screen: the frame loop stops and sound effects pause. Nothing is
// saved here; every change was written when it was made.
void applicationDidEnterBackground();
// Back on the screen: the frame loop and the sound effects go on.
void applicationWillEnterForeground();
