#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"

// The history is program-wide: each test starts from an empty one on a fresh document, and
// collects the messages it reports.
class CHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearEditHistory();
        RegisterMapDocument(doc.get());
        SetHistoryMessageHook([this](HistoryMessage message) { messages.push_back(message); });
    }
    void TearDown() override {
        ClearEditHistory();
        RegisterMapDocument(nullptr);
        SetHistoryMessageHook(nullptr);
    }

    // One finished stroke: each cell recorded with value and applied.
    CCellEditAction* Stroke(std::initializer_list<std::pair<int, int>> cells, uint16_t value) {
        CCellEditAction* action = BeginEditAction();
        for (auto [x, y] : cells) {
            action->RecordCell(x, y, value);
            ApplyCurrentAction();
        }
        return action;
    }

    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    std::vector<HistoryMessage> messages;
};
