// The Score and Hero windows: frameless tool windows of the table window, made on first use and afterwards
// only hidden, with their lists, labels, avatars and close pictures at their design places.
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <optional>

#include "client/ResultWindows.h"
#include "platform/WindowMover.h"
#include "window/ListWidgetBox.h"

class QLabel;
class QListWidget;
class QWidget;

namespace tovrak {

class Client;

class ResultForms final : public ResultWindows {
public:
    // The table window owns both windows; `mover` drags them.
    ResultForms(Client& client, QWidget& owner, std::unique_ptr<WindowMover> mover);
    ~ResultForms() override;
    ResultForms(const ResultForms&) = delete;
    ResultForms& operator=(const ResultForms&) = delete;

    void SetScoreAvatarTag(int seat, const QString& tag) override;
    QString ScoreAvatarTag(int seat) const override;
    void SetScoreAvatar(int seat, int pictureId) override;
    void SetScoreName(int seat, const QString& name) override;
    void SetScoreNameColour(int seat, std::int32_t colour) override;
    ListBox& ScoreState(int k) override;
    void ShowScore() override;
    void HideScore() override;
    bool ScoreVisible() const override;

    void SetHeroPlayer(int seat, const QString& nickname, int avatarPictureId) override;
    ListBox& HeroNum() override;
    ListBox& HeroGrade(int seat) override;
    void SetHeroTotal(int seat, const QString& text) override;
    void ShowHero() override;
    void HideHero() override;
    bool HeroVisible() const override;
    void ClearForLeave() override;
    void SetScorePlayer(int seat, const QString& nickname, int avatarPictureId) override;
    void ShowHeroAvatar(int seat) override;

    // The windows and their controls, each made on first use (tests press and look at them).
    struct ScoreControls {
        QPointer<QWidget> window;
        std::array<QListWidget*, ScoreLists> State{};
        std::array<QLabel*, 4> Tou{};
        std::array<QLabel*, 4> ID{};
        std::array<QLabel*, 2> Image1{};
    };
    struct HeroControls {
        QPointer<QWidget> window;
        QListWidget* Num = nullptr;
        std::array<QListWidget*, 4> Grade{};
        std::array<QLabel*, 4> sumScore{};
        std::array<QLabel*, 4> Tou{};
        std::array<QLabel*, 4> ID{};
        std::array<QLabel*, 2> Image1{};
    };
    ScoreControls& Score();
    HeroControls& Hero();

private:
    void LoadScore();
    void LoadHero();
    void ShowOwned(QWidget& window);

    Client& client_;
    QPointer<QWidget> owner_;
    std::unique_ptr<WindowMover> mover_;
    std::array<QString, 4> avatarTags_;

    ScoreControls score_;
    std::vector<ListWidgetBox> scoreBoxes_;
    bool scoreShownOnce_ = false;

    HeroControls hero_;
    std::optional<ListWidgetBox> numBox_;
    std::vector<ListWidgetBox> gradeBoxes_;
};

}  // namespace tovrak
