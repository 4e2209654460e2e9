// Frames of a 500-cell table view scrolling on the software backend at 640x960: every frame the
// offset moves on by 9 points, turning back at either end, so cells keep leaving and coming in.
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/scroll/TableView.h"
#include "engine/sprites/Sprite.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

using namespace engine;

namespace {

// SDL_FillRect writes the number as it stands, so argb gives the intended colour only because the
// surface is made as ARGB8888; another pixel format would need the value mapped first.
Texture2D* solidTexture(int width, int height, uint32_t argb)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    Texture2D* texture = Texture2D::createWithSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Cells like a puzzle list's: a row picture, a preview with its frame and a mark.
class PuzzleRows : public TableViewDataSource {
public:
    PuzzleRows()
        : row_(solidTexture(600, 88, 0xFFE8D8C0)), preview_(solidTexture(88, 88, 0xFF406080)),
          mark_(solidTexture(40, 40, 0xC0FF4040))
    {
    }
    unsigned numberOfCellsInTableView(TableView*) override { return 500; }
    Size cellSizeForTable(TableView*) override { return Size(300, 44); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        // The count goes up only when the table has no cell to hand back, so its final value tells
        // how far cells are reused.
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        // A dequeued cell still carries the sprites of the row it showed before; without this they
        // would pile up with each reuse.
        cell->removeAllChildren();
        cell->setContentSize(Size(300, 44));
        // Positions are in points and textures in pixels: at the content scale factor of 2, the
        // 600 by 88 picture covers the 300 by 44 cell, whose middle is (150, 22).
        Sprite* row = Sprite::createWithTexture(row_);
        row->setPosition(150, 22);
        cell->addChild(row);
        Sprite* preview = Sprite::createWithTexture(preview_);
        preview->setPosition(30, 22);
        preview->setScale(0.88f);
        cell->addChild(preview);
        if (idx % 3 == 0) {
            Sprite* mark = Sprite::createWithTexture(mark_);
            mark->setPosition(270, 22);
            cell->addChild(mark);
        }
        return cell;
    }
    int made = 0;

private:
    RefPtr<Texture2D> row_, preview_, mark_;
};

// The benchmark library may call this several times with growing iteration counts, so each call
// builds its own scene and takes it down again.
void BM_ScrollTableView500(benchmark::State& state)
{
    Director* director = Director::shared();
    director->setBackend(SoftwareBackend::create(640, 960));
    director->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    director->setContentScaleFactor(2.0f);
    {
        // The table gets the address of this object, so it is declared first and lives until after
        // director->reset(). Its textures go at the end of the block, before the backend is
        // dropped.
        PuzzleRows rows;
        Scene* scene = Scene::create();
        TableView* table = TableView::create(&rows, Size(300, 400));
        table->setPosition(10, 20);
        scene->addChild(table);
        director->runWithScene(scene);
        // One frame outside the timed loop, so that the first filling of the table is not
        // measured.
        director->step(1.0f / 60);

        float lowest = table->minContainerOffset().y;
        float speed = 9;
        for (auto _ : state) {
            Point offset = table->getContentOffset();
            // The turn is decided before the move, which keeps the offset between lowest and 0: at
            // offset 0 with speed 9, the sum 9 is above 0, so the speed becomes -9 and the next
            // offset is -9.
            if (offset.y + speed > 0 || offset.y + speed < lowest)
                speed = -speed;
            table->setContentOffset({0, offset.y + speed});
            director->step(1.0f / 60);
            benchmark::ClobberMemory();
        }
        state.counters["quads"] = static_cast<double>(director->getRenderer()->quadCount());
        state.counters["cells"] = rows.made;
        director->reset();
    }
    director->setBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_ScrollTableView500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
