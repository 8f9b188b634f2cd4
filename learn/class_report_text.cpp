#include "learn/class_report_text.h"

#include <nlohmann/json.hpp>

namespace lumitrak::learn {
namespace {

std::string shareCells(const Share& share) {
    return std::to_string(share.right) + " z " + std::to_string(share.asked) + " | " +
           std::to_string(percent(share)) + " %";
}

// A cell's text with the characters that would end or break it written otherwise.
std::string cell(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c == '|' ? std::string("\\|") : c == '\n' ? std::string(" ") : std::string(1, c);
    }
    return out;
}

} // namespace

const char* kindTitle(Kind kind) {
    switch (kind) {
    case Kind::Name:
        return "název";
    case Kind::Meaning:
        return "význam";
    case Kind::Build:
        return "sestavení na panelu";
    case Kind::Side:
        return "předvěst a opakovač";
    }
    return "";
}

std::string refusalLine(const RefusedFile& refused) {
    return refused.name + ": " + refused.reason + ", a proto je vynechán";
}

std::string classReportMarkdown(const Catalog& catalog, const ClassReport& report) {
    std::string out =
        "# Přehled třídy\n\n## Žáci\n\n| Žák | Správně | Úspěšnost |\n|---|---|---|\n";
    for (const LearnerScore& learner : report.learners) {
        out += "| " + cell(learner.learner) + " | " +
               shareCells({learner.right, learner.questions}) + " |\n";
    }
    out += "\n## Druhy otázek\n\n| Druh | Správně | Úspěšnost |\n|---|---|---|\n";
    for (const KindShare& kind : report.kinds) {
        out += std::string("| ") + kindTitle(kind.kind) + " | " + shareCells(kind.share) + " |\n";
    }
    out += "\n## Návěsti\n\n| Návěst | Správně | Úspěšnost |\n|---|---|---|\n";
    for (const AspectShare& aspect : report.aspects) {
        out += "| " + cell(catalog[aspect.aspect].name) + " | " + shareCells(aspect.share) + " |\n";
    }
    if (report.untraced > 0) {
        out +=
            "\nOdpovědí, jejichž otázka sedí na víc návěstí: " + std::to_string(report.untraced) +
            " (v návěstech nepočítány)\n";
    }
    out += "\n## Nejčastější záměny\n\n| Druh | Správně je | Zaměněno za | Kolikrát |\n"
           "|---|---|---|---|\n";
    for (const ClassConfusion& confusion : report.confusions) {
        out += std::string("| ") + kindTitle(confusion.kind) + " | " + cell(confusion.answer) +
               " | " + cell(confusion.takenFor) + " | " + std::to_string(confusion.times) + " |\n";
    }
    if (!report.refused.empty()) {
        out += "\n## Vynechané soubory\n\n";
        for (const RefusedFile& refused : report.refused) {
            out += "- " + refusalLine(refused) + "\n";
        }
    }
    return out;
}

std::string classReportJson(const Catalog& catalog, const ClassReport& report) {
    using nlohmann::json;
    json out = {{"learners", json::array()},   {"kinds", json::array()},
                {"aspects", json::array()},    {"untraced", report.untraced},
                {"confusions", json::array()}, {"refused", json::array()}};
    for (const LearnerScore& learner : report.learners) {
        out["learners"].push_back({{"learner", learner.learner},
                                   {"right", learner.right},
                                   {"questions", learner.questions},
                                   {"percent", percent({learner.right, learner.questions})}});
    }
    for (const KindShare& kind : report.kinds) {
        out["kinds"].push_back({{"kind", kindWord(kind.kind)},
                                {"title", kindTitle(kind.kind)},
                                {"right", kind.share.right},
                                {"asked", kind.share.asked},
                                {"percent", percent(kind.share)}});
    }
    for (const AspectShare& aspect : report.aspects) {
        out["aspects"].push_back({{"id", catalog[aspect.aspect].id},
                                  {"name", catalog[aspect.aspect].name},
                                  {"right", aspect.share.right},
                                  {"asked", aspect.share.asked},
                                  {"percent", percent(aspect.share)}});
    }
    for (const ClassConfusion& confusion : report.confusions) {
        out["confusions"].push_back({{"kind", kindWord(confusion.kind)},
                                     {"title", kindTitle(confusion.kind)},
                                     {"answer", confusion.answer},
                                     {"takenFor", confusion.takenFor},
                                     {"times", confusion.times}});
    }
    for (const RefusedFile& refused : report.refused) {
        out["refused"].push_back(refusalLine(refused));
    }
    // Texts from the files may hold any bytes: broken UTF-8 is replaced, never thrown at.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace lumitrak::learn
