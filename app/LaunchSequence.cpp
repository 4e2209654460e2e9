#include "app/LaunchSequence.h"

#include "app/AppGlobals.h"
#include "engine/audio/SoundEffects.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <cstdlib>
#include <ctime>

namespace {

// The lines a launch step that creates one object logs.
struct StepLines {
    const char* start;
    const char* failure;
    const char* done;
};

// Spelt as the readers of the launch's log expect: keep it so (docs/ARCHITECTURE.md).
constexpr StepLines kConfigurationLines = {"Starting initializeConfiguration()...",
                                           "initializeConfiguration Failed !!!!!!!!!",
                                           "Done initializeConfiguration()"};
constexpr StepLines kStatisticsLines = {"Starting initializeStatistics()...", "initializeStatistics Failed !!!!!!!!!",
                                        "Done initializeStatistics..."};

// The object created and initialised from the users database between the step's lines; null
// after the failure line when it does not initialise.
template <class T>
T* createLogged(sqlite3* usersDb, const StepLines& lines)
{
    engine::log("%s", lines.start);
    T* object = T::create();
    if (!object->initWithDatabase(usersDb)) {
        object = nullptr;
        engine::log("%s", lines.failure);
    }
    engine::log("%s", lines.done);
    return object;
}

}  // namespace

Config* createConfiguration(sqlite3* usersDb)
{
    return createLogged<Config>(usersDb, kConfigurationLines);
}

Statistics* createStatistics(sqlite3* usersDb)
{
    return createLogged<Statistics>(usersDb, kStatisticsLines);
}

void runLaunchSequence(AppGlobals* globals)
{
    globals->ensureUsersDatabase();
    globals->importLegacySaveFiles();
    globals->initializeConfiguration();
    globals->initializePlayerProfiles();
    globals->initializePuzzlePacks();
    globals->initializeStatistics();
    globals->preLoadSounds();
    srand48(std::time(nullptr));
    globals->loadStatisticsFromFile();
    globals->loadSavedGameVersionFromFile();
}

void applicationDidEnterBackground()
{
    engine::Director::shared()->stopAnimation();
    engine::SoundEffects::shared().pauseAllEffects();
}

void applicationWillEnterForeground()
{
    engine::Director::shared()->startAnimation();
    engine::SoundEffects::shared().resumeAllEffects();
}
