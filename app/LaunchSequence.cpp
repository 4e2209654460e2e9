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

// Creates the object into `field` and initialises it; a failed initialisation empties the field.
template <class T, class Init>
void createInto(engine::RefPtr<T>& field, const StepLines& lines, Init init)
{
    engine::log("%s", lines.start);
    field = T::create();
    if (!init(*field)) {
        field.reset();
        engine::log("%s", lines.failure);
    }
    engine::log("%s", lines.done);
}

}  // namespace

void AppGlobals::initializeConfiguration()
{
    createInto(config_, kConfigurationLines, [this](Config& config) { return config.initWithDatabase(usersDb_); });
}

void AppGlobals::initializeStatistics()
{
    createInto(statistics_, kStatisticsLines,
               [this](Statistics& statistics) { return statistics.initWithDatabase(usersDb_); });
    achievements_ = LocalAchievements::create(usersDb_, statistics_.get());
    AchievementKeeper::setShared(achievements_.get());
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
