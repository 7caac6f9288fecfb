// A shaped window for tests that shows nothing and records what it was told, in a record that outlives the
// window (a bubble's window goes when its fade ends).
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/ShapedWindow.h"

namespace tovrak::test {

struct ShapedWindowRecord {
    QSize size;
    QRegion region;
    std::vector<int> opacities;  // every opacity set, in order
    std::vector<QPoint> moves;   // every place moved to, in order
    bool visible = false;
    bool topMost = false;
    QString label;
    QStringList labels;  // every text the label was given, in order
    QRect labelRect;
    bool destroyed = false;
};

class RecordingShapedWindow final : public ShapedWindow {
public:
    explicit RecordingShapedWindow(std::shared_ptr<ShapedWindowRecord> r) : r_(std::move(r)) {}
    ~RecordingShapedWindow() override { r_->destroyed = true; }
    void SetPicture(const QImage& picture) override { r_->size = picture.size(); }
    void SetRegion(const QRegion& region) override { r_->region = region; }
    void SetOpacity(int alpha) override { r_->opacities.push_back(alpha); }
    void SetTopMost(bool on) override { r_->topMost = on; }
    void Move(QPoint at) override { r_->moves.push_back(at); }
    void SetVisible(bool visible) override { r_->visible = visible; }
    void SetLabel(const QString& text, const QRect& where, const QFont&) override {
        r_->label = text;
        r_->labels << text;
        r_->labelRect = where;
    }

private:
    std::shared_ptr<ShapedWindowRecord> r_;
};

// Opens recording windows; `windows` holds their records in the order they were opened.
struct ShapedWindowRecorder {
    ShapedWindowFactory Factory() {
        return [this] {
            windows.push_back(std::make_shared<ShapedWindowRecord>());
            return std::make_unique<RecordingShapedWindow>(windows.back());
        };
    }
    std::vector<std::shared_ptr<ShapedWindowRecord>> windows;
};

}  // namespace tovrak::test
