#include "app/headless/HeadlessSetup.h"

#include "app/headless/LevelDriver.h"
#include "engine/core/SceneManager.h"

namespace StillStanding
{
void DescribeLevels(LevelDriver& i_Driver)
{
    // The arena fills this in once its level manager exists.
    i_Driver.Describe = [](LevelReport&) {};
}

void AddAutoplay(Engine::SceneManager&)
{
}
} // namespace StillStanding
