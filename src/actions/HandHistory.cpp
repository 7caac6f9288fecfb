// The hand-history file "info.DN": SaveScoreSheet and LoadScoreSheet over the INI file class, between the
// file and the Score window's lists.
#include "actions/HandHistory.h"

#include <QDir>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "client/ResultWindows.h"
#include "platform/Runtime.h"
#include "state/HandResults.h"
#include "table/IniFile.h"

namespace tovrak {

namespace {

QString Section(std::int32_t hand) {
    return QStringLiteral("juNum:") + QString::number(hand);
}

QString Bracket(int i) {
    return QStringLiteral("( ") + QString::number(i) + QStringLiteral(" )");
}

QString NameKey(int i) {
    return QStringLiteral("name") + Bracket(i);
}
QString PicIndexKey(int i) {
    return QStringLiteral("PicIndex") + Bracket(i);
}
QString CountKey(int k) {
    return QStringLiteral("count") + Bracket(k);
}
QString LineKey(int k, int j) {
    return CountKey(k) + Bracket(j);
}
QString ColourKey(int k) {
    return CountKey(k) + QStringLiteral(" ForeColor");
}

classIniFile HistoryFile(const Runtime& rt) {
    classIniFile file;
    file.INIFileName = HandHistoryPath(rt);
    return file;
}

// A saved number as a whole number in lo..hi by the given rounding; nullopt where the conversion fails.
template <typename Round>
std::optional<std::int64_t> WholeNumber(const QString& text, std::int64_t lo, std::int64_t hi, Round round) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const double whole = round(v);
    if (whole < static_cast<double>(lo) || whole > static_cast<double>(hi)) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

}  // namespace

QString HandHistoryPath(const Runtime& rt) {
    return classIniFile::JoinPath(rt.dataFolder, QStringLiteral("info.DN"));
}

void SaveScoreSheet(const Runtime& rt, ResultWindows& w, const HandResults& results, std::int32_t hand) {
    QDir().mkpath(rt.dataFolder);
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < 4; ++i) {
        keys.emplace_back(NameKey(i), results.SeatAvatars[static_cast<std::size_t>(i)].Name);
        keys.emplace_back(PicIndexKey(i), results.SeatAvatars[static_cast<std::size_t>(i)].PicIndex);
    }
    for (int k = 0; k < ScoreLists; ++k) {
        const ListBox& list = w.ScoreState(k);
        const int n = list.ListCount();
        keys.emplace_back(CountKey(k), QString::number(n));
        for (int j = 0; j < n; ++j) keys.emplace_back(LineKey(k, j), list.List(j));
    }
    for (int k = 0; k < ScoreDetailLists; ++k)
        keys.emplace_back(ColourKey(k), QString::number(w.ScoreState(k).ForeColor()));
    HistoryFile(rt).WriteIniKeys(Section(hand), keys);
}

void LoadScoreSheet(const Runtime& rt, ResultWindows& w, std::int32_t hand) {
    if (hand == 0) return;
    // One read of the file: the section cannot change while the load runs.
    const QHash<QString, QString> keys = HistoryFile(rt).GetIniSection(Section(hand));
    auto value = [&keys](const QString& key) { return keys.value(key.toLower()); };

    for (int i = 0; i < ScoreDetailLists; ++i) {
        w.ScoreState(i).SetForeColor(ColourBlack);
        w.SetScoreNameColour(i, ColourRed);
    }
    // A count that is not a whole number in 0..32767 (a negative one included, which would never be
    // reached by removing lines) keeps the previous list's count.
    int n = 0;
    for (int k = 0; k < ScoreLists; ++k) {
        const QString count = value(CountKey(k));
        if (count.isEmpty()) return;
        if (auto v = WholeNumber(count, 0, std::numeric_limits<std::int16_t>::max(),
                                 [](double x) { return std::floor(x); }))
            n = static_cast<int>(*v);
        ListBox& list = w.ScoreState(k);
        while (list.ListCount() < n) list.AddItem(QStringLiteral(" "));
        while (list.ListCount() > n) list.RemoveItem(list.ListCount() - 1);
        for (int j = 0; j < n; ++j) {
            const QString line = value(LineKey(k, j));
            list.SetList(j, line.isEmpty() ? QStringLiteral(" ") : line);
        }
    }
    for (int k = 0; k < ScoreDetailLists; ++k) {
        if (auto v = WholeNumber(value(ColourKey(k)), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(),
                                 [](double x) { return std::nearbyint(x); }))
            w.ScoreState(k).SetForeColor(static_cast<std::int32_t>(*v));
    }
}

}  // namespace tovrak
