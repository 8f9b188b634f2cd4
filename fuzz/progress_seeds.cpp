// Writes the fuzz target's seed corpus into the folder given: the files that practice really
// writes, from a fresh deck to a few weeks of a learner who is sometimes wrong.
#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/progress_file.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace lumitrak::learn;

constexpr Seconds kStart = 1'767'261'600; // 2026-01-01 10:00 UTC

// DAYS of practice, a dozen answers a day, every WRONG-th of them wrong; toward an exam
// three weeks ahead when EXAM.
Deck practised(const Catalog& catalog, int days, int wrong, bool exam) {
    Deck deck(catalog);
    if (exam) {
        deck.setExamDay(static_cast<int>(kStart / kDay) + 21);
    }
    int answer = 0;
    for (int day = 0; day < days; ++day) {
        Seconds now = kStart + day * kDay;
        for (int i = 0; i < 12; ++i) {
            const auto key = deck.next(now);
            if (!key) {
                break;
            }
            const bool right = ++answer % wrong != 0;
            deck.record(*key, right, right ? std::string() : catalog[answer % catalog.size()].id,
                        now);
            now += 15;
        }
    }
    return deck;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: progress_seeds FOLDER\n");
        return 2;
    }
    const Catalog catalog = Catalog::build();
    struct Seed {
        const char* name;
        int days, wrong;
        bool exam;
    };
    const Seed seeds[] = {{"fresh", 0, 2, false},
                          {"first-day", 1, 3, false},
                          {"week", 7, 4, true},
                          {"weeks", 21, 2, false}};
    for (const Seed& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name + ".json";
        std::ofstream out(path, std::ios::binary);
        out << progressJson(practised(catalog, seed.days, seed.wrong, seed.exam));
        if (!out) {
            std::fprintf(stderr, "progress_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
