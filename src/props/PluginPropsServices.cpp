// The props plug-in's start and shutdown: the library is loaded from plugin/tools/ under the program folder,
// started for the player, asked for its treasure boxes, and told to exit when the table is left.
#include "props/PluginPropsServices.h"

#include <exception>

#include "client/Client.h"
#include "plugin/PropsLoader.h"
#include "props/BoxRound.h"
#include "props/PluginTexts.h"
#include "props/RoundEndBoard.h"

namespace tovrak {

namespace {

// The plug-in's fixed names: what it is told it runs in, and its own name.
const QString InitKind = QStringLiteral("DLL");
const QString InitName = QStringLiteral("dozIVo");

// Boxes 1 to 14 are made for the layout's box positions; element 0 is the designed one.
constexpr int LastBox = static_cast<int>(std::tuple_size_v<decltype(PropsBoxLayout::BoxPositions)>) - 1;

void StartPlugin(Client& c) {
    PropsData& p = c.props;
    TableControls& t = c.controls;

    t.Bank.SetVisible(true);
    t.Bank.BringToFront();
    c.form.KeyPreview = -1;
    c.rt.random.Seed(static_cast<std::uint32_t>(c.rt.clock.NowMs()));
    p.BoxNames = {};

    if (!p.PropsPlugin) {
        if (!c.connection.TableActive) {
            p.PropsState = PropsStates::Unavailable;
            return;
        }
        QString error;
        if (!LoadPropsPlugin(p, PropsLibraryPath(c.rt.programFolder), error)) {
            qInfo("tovrak: props are off: %s", qPrintable(error));
            p.PropsState = PropsStates::Unavailable;
            return;
        }
    }
    if (!p.PropsPlugin || !c.connection.TableActive) {
        p.PropsState = PropsStates::Unavailable;
        return;
    }

    // Whatever the plug-in does meanwhile (it may run the event loop), nothing calls it.
    p.PropsState = PropsStates::Unavailable;
    const std::int16_t scale = c.table.ScaleY == 1.0f ? 1 : 2;
    const bool started = p.PropsPlugin->Initdll(p.PropsUser, p.PropsKey, InitKind, p.TableWindow, InitName,
                                                p.PropsPlugin.get(), scale, p.PropsInitArg);
    if (!started) {
        p.PropsMailboxOn = 0;
        p.PropsState = PropsStates::NotRunning;
        p.ReleasePlugin();
        return;
    }
    p.BoxLayout = PropsBoxLayout{};
    p.PropsState =
        p.PropsPlugin->GetBaoInfo(p.BoxLayout) ? PropsStates::RunningWithBoxes : PropsStates::Running;

    t.ImgProp[0].SetVisible(false);
    t.ImgProp[0].SetEnabled(false);
    for (int i = 1; i <= LastBox; ++i) {
        Sprite& box = t.ImgProp.Exists(i) ? t.ImgProp[i] : t.ImgProp.Load(i);
        box.SetVisible(false);
        box.SetEnabled(false);
    }
    p.PropsMailboxOn = -1;
}

}  // namespace

void PluginPropsServices::InitProps(Client& c) {
    try {
        StartPlugin(c);
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        c.props.PropsState = PropsStates::Unavailable;
    }
}

void PluginPropsServices::AddSystemMessage(Client& c, const QString& text) {
    ::tovrak::AddSystemMessage(c, text);
}

void PluginPropsServices::ShowFloatingText(Client& c, const QString& text, const std::vector<double>& rect,
                                           const std::vector<std::int32_t>& style) {
    ::tovrak::ShowFloatingText(c, text, rect, style);
}

void PluginPropsServices::StartBoxChoice(Client& c) {
    ::tovrak::StartBoxChoice(c);
}

void PluginPropsServices::OpenBoxes(Client& c, std::int16_t& index) {
    ::tovrak::OpenBoxes(c, index);
}

void PluginPropsServices::AnimateBox(Client& c, std::int16_t box, bool toCentre, std::int16_t seat) {
    ::tovrak::AnimateBox(c, box, toCentre, seat);
}

void PluginPropsServices::RoundEndBoard(Client& c) {
    ::tovrak::RoundEndBoard(c);
}

void PluginPropsServices::HideBoxes(Client& c) {
    ::tovrak::HideBoxes(c);
}

void PluginPropsServices::PropsShutdown(Client& c, std::int16_t& flag) {
    PropsData& p = c.props;
    TableControls& t = c.controls;
    if (p.PropsState < 1) return;
    if (p.PropsPlugin) p.PropsPlugin->InitExit(flag);
    ++p.Shutdowns;
    p.PropsState = PropsStates::NotRunning;
    p.PropsMailboxOn = 0;
    c.timers.TimerProp->SetEnabled(false);
    p.BoxCountdownOn = 0;
    p.BoxAnimOn = 0;
    for (int i = t.ImgProp.UBound(); i >= 1; --i)
        if (t.ImgProp.Exists(i)) t.ImgProp.Unload(i);
    t.ImgProp[0].SetVisible(false);
    t.ImgProp[0].SetEnabled(false);
    t.LbProp.SetCaption(QString());
    t.LbProp.SetVisible(false);
}

}  // namespace tovrak
