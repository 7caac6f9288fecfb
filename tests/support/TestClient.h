// A fresh client on the test runtime, with fake pictures and the id tables of the large artwork filled.
#pragma once

#include <memory>

#include "client/Client.h"
#include "support/FakePictureSource.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"
#include "table/PictureTables.h"

namespace tovrak::test {

struct TestClient {
    TestClient() : c(t.rt) {
        auto source = std::make_unique<FakePictureSource>();
        pictures = source.get();
        c.pictureSource = std::move(source);
        InitImageIds(c.pictures, c.table.ScaleX);
    }

    // The window's design pictures, as the window puts them on when it is made.
    void LoadDesignPictures() { tovrak::LoadDesignPictures(c.controls, *pictures); }

    // The 144 tile images, as the layout creates them.
    void LoadTileImages() {
        for (int i = 1; i < TileCount; ++i) c.controls.MJ_Image.Load(i);
    }

    TestRuntime t;
    ProgramClient c;
    FakePictureSource* pictures;
};

}  // namespace tovrak::test
