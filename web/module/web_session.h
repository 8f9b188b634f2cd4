// The one object the web page's module keeps for the page: the simulator's session, and the
// learning mode that asks about what the session shows, made when the learner first asks.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/exam.h"
#include "learn/practice.h"
#include "learn/question.h"
#include "signal/session.h"

#include <memory>
#include <optional>
#include <string>

// A practice sitting or an exam, over one deck. It never moves: the practice keeps the
// catalogue and the deck by reference.
struct WebLearning {
    lumitrak::learn::Catalog catalog = lumitrak::learn::Catalog::build();
    lumitrak::learn::Deck deck{catalog};
    std::optional<lumitrak::learn::Practice> practice;
    std::optional<lumitrak::learn::Exam> exam;
    std::optional<lumitrak::learn::Verdict> verdict; // on practice's last answer
    std::string error;                               // why the last deck given was refused
    std::string text;                                // the last JSON handed to the page

    WebLearning() = default;
    WebLearning(const WebLearning&) = delete;
    WebLearning& operator=(const WebLearning&) = delete;
};

struct WebSession {
    lumitrak::Session session;
    std::string news = "[]"; // of the last event, as newsJson writes it
    std::unique_ptr<WebLearning> learning;
};
