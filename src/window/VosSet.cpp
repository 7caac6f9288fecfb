// The sound settings dialog VosSet: a small tool window of the table window with a toggle for each of the
// background music, the system sounds, the function sounds and the voice set, and OK and Cancel.
#include "window/VosSet.h"

#include <QCloseEvent>
#include <functional>

#include "actions/SoundSettings.h"
#include "client/Client.h"
#include "platform/SpriteSurface.h"
#include "table/DesignPictures.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// Builds the sound dialog on a sprite layer the first time it is needed and applies each toggle to
// the client's sound state at once. Command2_Click flips a setting and the row's flag in
// ChangedOptions; Command1_Click hides the dialog, on Cancel flips the flagged rows back, and then
// clears the flags. No earlier values are saved, so undo relies on each row having just two
// states. The public entries that need the window call EnsureLoaded first.
constexpr int FormWidth = 222;
constexpr int FormHeight = 329;
constexpr int Rows = 4;

// Entries of DialogButtonImageIds.
namespace DialogPicture {
// These are positions in the id table, not resource ids; DialogButtonImageIds turns them into the
// id that is loaded.
constexpr int Ok = 0;
constexpr int Cancel = 2;
constexpr int SwitchOff = 4;
constexpr int SwitchOn = 5;
constexpr int StandardSpeech = 6;
constexpr int RegionalSpeech = 7;
}  // namespace DialogPicture

namespace Row {
constexpr int Music = 0;
constexpr int SystemSounds = 1;
constexpr int FunctionSounds = 2;
constexpr int VoiceSet = 3;
}  // namespace Row

// The tool window: closing it from its frame is OK, and it stays loaded.
class VosSetWindow final : public SpriteSurface {
public:
    VosSetWindow(SpriteLayer& layer, QWidget* owner, std::function<void()> onClose)
        : SpriteSurface(layer, owner), onClose_(std::move(onClose)) {
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("音效设置"));
        setFixedSize(FormWidth, FormHeight);
    }

protected:
    // Ignoring the event stops Qt from closing the window; the callback hides it through the OK
    // path, so the changes made are kept.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        onClose_();
    }

private:
    std::function<void()> onClose_;
};

}  // namespace

VosSet::VosSet(Client& c, QWidget* owner)
    : form_(FormWidth, FormHeight),
      Image1(form_.AddImageArray(QStringLiteral("Image1"))),
      Command2(form_.AddImageArray(QStringLiteral("Command2"))),
      Command1(form_.AddImageArray(QStringLiteral("Command1"))),
      c_(c),
      owner_(owner) {}

// The owner may already have destroyed the window as its child; the QPointer is then null and the
// delete does nothing. Otherwise the window goes here, before form_, the layer it was built on.
VosSet::~VosSet() {
    delete window_.data();
}

void VosSet::EnsureLoaded() {
    if (!loaded_) Form_Load();
}

void VosSet::Form_Load() {
    // Set first, so that a call to EnsureLoaded during loading cannot start a second load.
    loaded_ = true;
    const QImage back = c_.pictureSource->Picture(QString::fromLatin1(DesignPictures::SoundSettings.name));
    if (!back.isNull()) form_.SetPicture(0, back);
    // Element 0 is used without a Load, so the loops that add elements start at 1.
    for (int i = 1; i < Rows; ++i) Image1.Load(i);
    for (int i = 0; i < Rows; ++i) {
        // Rows are 56 pixels apart, with tops at 40, 96, 152 and 208.
        Image1[i].Move(16, 40 + 56 * i, 91, 35);
        Image1[i].SetVisible(true);
    }
    Command1.Load(1);
    Command1[1].SetVisible(true);

    LoadGifResource(*c_.pictureSource, c_.pictures.DialogButtonImageIds(DialogPicture::Ok), Command1[0]);
    LoadGifResource(*c_.pictureSource, c_.pictures.DialogButtonImageIds(DialogPicture::Cancel), Command1[1]);
    Command1[0].Move(28, 264);
    // Cancel starts 1.4 OK widths from OK's left edge, leaving a gap of 0.4 width: with an OK 60
    // pixels wide it would stand at 28 + 84 = 112.
    Command1[1].Move(Command1[0].Left() + 1.4f * Command1[0].Width(), 264);

    for (int i = 1; i < Rows; ++i) {
        Command2.Load(i);
        Command2[i].SetVisible(true);
    }
    for (int i = 0; i < Rows; ++i) {
        ChangedOptions[static_cast<std::size_t>(i)] = false;
        // The toggle's place follows from its row's image: left 16 + 91 + 20 = 127, and for row 1
        // top 96 + 3 = 99.
        Command2[i].Move(Image1[i].Left() + Image1[i].Width() + 20, Image1[i].Top() + 3, 65, 30);
    }
    // Each toggle shows what its next click does; the switches are on at start unless the sound device
    // failed, which cleared the function sounds.
    ShowSwitch(Row::Music, c_.sound.MusicOn);
    ShowSwitch(Row::SystemSounds, c_.sound.SystemSoundsOn);
    ShowSwitch(Row::FunctionSounds, c_.sound.SoundOn);
    ShowVoiceSet();

    Command2.events.Click = [this](int index) { c_.rt.RunEntry([this, index] { Command2_Click(index); }); };
    Command1.events.Click = [this](int index) { c_.rt.RunEntry([this, index] { Command1_Click(index); }); };

    // The frame's close button runs the same handler as OK, inside RunEntry like the clicks on the
    // form.
    window_ = new VosSetWindow(form_, owner_, [this] { c_.rt.RunEntry([this] { Command1_Click(0); }); });
}

void VosSet::ShowToggle(int row, int entry) {
    LoadGifResource(*c_.pictureSource, c_.pictures.DialogButtonImageIds(entry), Command2[row]);
}

// The picture is the opposite of the state: a sound that is on shows SwitchOff, because that is
// what a click will do.
void VosSet::ShowSwitch(int row, bool on) {
    ShowToggle(row, on ? DialogPicture::SwitchOff : DialogPicture::SwitchOn);
}

void VosSet::ShowVoiceSet() {
    ShowToggle(Row::VoiceSet,
               SpeaksStandardVoices(c_) ? DialogPicture::RegionalSpeech : DialogPicture::StandardSpeech);
}

// Showing and hiding leave ChangedOptions alone; the count of clicks restarts in Command1_Click.
void VosSet::SetVisible(bool on) {
    EnsureLoaded();
    visible_ = on;
    if (window_) window_->setVisible(on);
}

QSize VosSet::FrameSize() {
    EnsureLoaded();
    return window_->frameGeometry().size();
}

void VosSet::Move(int left, int top) {
    EnsureLoaded();
    window_->move(left, top);
}

void VosSet::Command2_Click(int index) {
    EnsureLoaded();
    if (index < 0 || index >= Rows) return;
    bool& changed = ChangedOptions[static_cast<std::size_t>(index)];
    // Flipping the flag rather than setting it tracks parity: a second click restores the setting
    // and clears the flag, so Cancel then has nothing to undo for that row.
    changed = !changed;
    SoundState& s = c_.sound;
    switch (index) {
        case Row::Music:
            // The picture is chosen from the state read back after the switch, not from the value
            // requested.
            SwitchMusic(s, !s.MusicOn);
            ShowSwitch(Row::Music, s.MusicOn);
            break;
        case Row::SystemSounds:
            s.SystemSoundsOn = !s.SystemSoundsOn;
            ShowSwitch(Row::SystemSounds, s.SystemSoundsOn);
            break;
        case Row::FunctionSounds:
            SwitchFunctionSounds(c_, !s.SoundOn, true);
            ShowSwitch(Row::FunctionSounds, s.SoundOn);
            break;
        // The range check above leaves only the voice row for this branch.
        default:
            if (SpeaksStandardVoices(c_))
                UseRegionalVoices(c_, false);
            else
                UseStandardVoices(c_);
            ShowVoiceSet();
            break;
    }
}

// Index 1 undoes; any other index just keeps the settings as they are. For example, music that was
// on and is clicked three times is off with its flag set, and Cancel flips it once, back to on.
void VosSet::Command1_Click(int index) {
    SetVisible(false);
    if (index == 1) {
        SoundState& s = c_.sound;
        if (ChangedOptions[Row::Music]) {
            SwitchMusic(s, !s.MusicOn);
            ShowSwitch(Row::Music, s.MusicOn);
        }
        if (ChangedOptions[Row::SystemSounds]) {
            s.SystemSoundsOn = !s.SystemSoundsOn;
            ShowSwitch(Row::SystemSounds, s.SystemSoundsOn);
        }
        if (ChangedOptions[Row::FunctionSounds]) {
            SwitchFunctionSounds(c_, !s.SoundOn, false);
            ShowSwitch(Row::FunctionSounds, s.SoundOn);
        }
        if (ChangedOptions[Row::VoiceSet]) {
            // Back to the set the seats spoke, with its folder, so no call joins one set's code to the
            // other's folder.
            if (SpeaksStandardVoices(c_))
                UseRegionalVoices(c_, true);
            else
                UseStandardVoices(c_);
            ShowVoiceSet();
        }
    }
    // Cleared after OK as well as Cancel; otherwise a later Cancel would undo changes that had
    // already been accepted.
    ChangedOptions.fill(false);
}

}  // namespace tovrak
