#include "ui/lamp_descriptions.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace lumitrak::ui {
namespace {

enum class LampState { Lit, Slow, Fast, Dark };

constexpr std::array<LampInfo, 15> kLamps = {{
    {&Panel::s1, SignalId::Main, &Panel::FlashS1, "Horní žlutá"},
    {&Panel::s2, SignalId::Main, &Panel::FlashS2, "Zelená"},
    {&Panel::s3, SignalId::Main, nullptr, "Červená"},
    {&Panel::s4, SignalId::Main, &Panel::FlashS4, "Bílá"},
    {&Panel::s5, SignalId::Main, nullptr, "Dolní žlutá"},
    {&Panel::s7, SignalId::Main, nullptr, "Horní zelený pruh"},
    {&Panel::s6, SignalId::Main, nullptr, "Žlutý pruh"},
    {&Panel::s8, SignalId::Main, nullptr, "Dolní zelený pruh"},
    {&Panel::p1, SignalId::Distant, &Panel::FlashP1, "Žlutá"},
    {&Panel::p2, SignalId::Distant, &Panel::FlashP2, "Zelená"},
    {&Panel::o1, SignalId::Repeater, nullptr, "Žlutá"},
    {&Panel::o2, SignalId::Repeater, nullptr, "Červená"},
    {&Panel::o3, SignalId::Repeater, nullptr, "Zelená"},
    {&Panel::o4, SignalId::Repeater, nullptr, "Žluté mezikruží"},
    {&Panel::o5, SignalId::Repeater, nullptr, "Modrá"},
}};

// In the order a signal's summary lists them; dark lamps are left out of it.
constexpr std::array<const char*, 4> kStateWords = {"svítí", "bliká pomalu", "bliká rychle",
                                                    "nesvítí"};

const LampInfo& info(Shape Panel::*lamp) {
    const auto found = std::find_if(kLamps.begin(), kLamps.end(),
                                    [lamp](const LampInfo& row) { return row.lamp == lamp; });
    Q_ASSERT(found != kLamps.end());
    return *found;
}

LampState state(const Panel& panel, const LampInfo& row) {
    const FlashMode flash = row.flash != nullptr ? panel.*row.flash : fmNone;
    if (flash == fmSlow) {
        return LampState::Slow;
    }
    if (flash == fmFast) {
        return LampState::Fast;
    }
    return (panel.*row.lamp).visible ? LampState::Lit : LampState::Dark;
}

QString word(LampState lampState) {
    return QString::fromUtf8(kStateWords[static_cast<std::size_t>(lampState)]);
}

} // namespace

std::span<const LampInfo> lampTable() {
    return kLamps;
}

QString lampName(Shape Panel::*lamp) {
    return QString::fromUtf8(info(lamp).name);
}

QString lampDescription(const Panel& panel, Shape Panel::*lamp) {
    return word(state(panel, info(lamp)));
}

QString signalDescription(const Panel& panel, SignalId signal) {
    QStringList parts;
    for (LampState shown : {LampState::Lit, LampState::Slow, LampState::Fast}) {
        QStringList names;
        for (const LampInfo& row : kLamps) {
            if (row.signal == signal && state(panel, row) == shown) {
                names << QString::fromUtf8(row.name);
            }
        }
        if (!names.isEmpty()) {
            parts << word(shown) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
    }
    return parts.isEmpty() ? QStringLiteral("tma") : parts.join(QStringLiteral("; "));
}

QString noteDescription(const Panel& panel) {
    return panel.Label6.visible ? QStringLiteral("zobrazena") : QStringLiteral("skryta");
}

} // namespace lumitrak::ui
