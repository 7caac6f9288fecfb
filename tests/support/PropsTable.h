// A laid-out table whose props plug-in is the fake library, started through the real loader, with the
// props procedures and the score sheet writing their calls into the plug-in's own call list, so one list
// shows the order of everything the props side does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/PlainTableActions.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "props/PluginPropsServices.h"
#include "support/FakePropsLibrary.h"
#include "support/SessionClient.h"

namespace tovrak::test {

// The program's props procedures, each call first written into `calls` ("OpenBoxes 3", "AnimateBox 6 0 1",
// "RoundEndBoard", ...).
class LoggedPropsServices final : public PropsServices {
public:
    explicit LoggedPropsServices(std::vector<std::string>& calls) : calls_(calls) {}
    void PropsShutdown(Client& c, std::int16_t& flag) override { real_.PropsShutdown(c, flag); }
    void AddSystemMessage(Client& c, const QString& text) override { real_.AddSystemMessage(c, text); }
    void ShowFloatingText(Client& c, const QString& text, const std::vector<double>& rect,
                          const std::vector<std::int32_t>& style) override {
        real_.ShowFloatingText(c, text, rect, style);
    }
    void StartBoxChoice(Client& c) override {
        calls_.push_back("StartBoxChoice");
        real_.StartBoxChoice(c);
    }
    void OpenBoxes(Client& c, std::int16_t& index) override {
        calls_.push_back("OpenBoxes " + std::to_string(index));
        real_.OpenBoxes(c, index);
    }
    void AnimateBox(Client& c, std::int16_t box, bool toCentre, std::int16_t seat) override {
        calls_.push_back("AnimateBox " + std::to_string(box) + " " + std::to_string(toCentre) + " " +
                         std::to_string(seat));
        real_.AnimateBox(c, box, toCentre, seat);
    }
    void RoundEndBoard(Client& c) override {
        calls_.push_back("RoundEndBoard");
        real_.RoundEndBoard(c);
    }
    void HideBoxes(Client& c) override {
        calls_.push_back("HideBoxes");
        real_.HideBoxes(c);
    }
    void InitProps(Client& c) override { real_.InitProps(c); }

private:
    std::vector<std::string>& calls_;
    PluginPropsServices real_;
};

// The program's table actions, with the score sheet written into `calls` ("ShowScoreSheet") before it is
// laid out.
class LoggedSheetActions final : public TableActions {
public:
    explicit LoggedSheetActions(std::vector<std::string>& calls) : calls_(calls) {}
    void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                      std::array<std::int16_t, 4>& tiles) override {
        real_.ReceiveTiles(c, seat, count, tiles);
    }
    void ShowScoreSheet(Client& c) override {
        calls_.push_back("ShowScoreSheet");
        real_.ShowScoreSheet(c);
    }
    void ShowAction(Client& c, std::int16_t action, std::uint8_t seat, std::array<std::int16_t, 3>& tiles,
                    std::int16_t& extra) override {
        real_.ShowAction(c, action, seat, tiles, extra);
    }
    void RevealHand(Client& c, std::uint8_t seat, std::array<std::int16_t, 4>& words,
                    void (*ownRow)(Client&)) override {
        real_.RevealHand(c, seat, words, ownRow);
    }
    void OnFlowerReplacement(Client& c, std::uint8_t wind, std::uint8_t flower,
                             std::uint8_t replacement) override {
        real_.OnFlowerReplacement(c, wind, flower, replacement);
    }

private:
    std::vector<std::string>& calls_;
    PlainTableActions real_;
};

// A SessionClient at the default scale (or small) with the fake plug-in running with boxes; the calls of its
// start are forgotten.
struct PropsTable {
    explicit PropsTable(bool boxes = true) : lib(s.c.rt.programFolder) {
        Client& c = s.c;
        c.propsServices = std::make_unique<LoggedPropsServices>(plugin().calls);
        c.tableActions = std::make_unique<LoggedSheetActions>(plugin().calls);
        c.connection.TableActive = -1;
        plugin().baoInfoResult = boxes;
        c.propsServices->InitProps(c);
        plugin().calls.clear();
    }
    FakePropsControl& plugin() const { return lib.control(); }
    std::vector<std::string>& calls() const { return plugin().calls; }
    // TimerProp's events for ms of time.
    void Pass(std::int64_t ms) { s.trt.clock.Advance(ms); }

    SessionClient s;
    Client& c = s.c;
    FakePropsLibrary lib;
};

}  // namespace tovrak::test
