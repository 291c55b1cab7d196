/*
 * Drives message boxes without a window: while a MessageQueue lives, it receives the showMessage
 * calls, records them and hands out prepared answers, first in, first out. A box without an answer
 * gets the default for its buttons. The backend and the onUnexpected hook are shared state, so the
 * tests that replace them put the old ones back.
 */
#include <gtest/gtest.h>

#include "platform/messagebox.h"

using namespace platform;

TEST(MessageBox, QueueRecordsQuestionsAndReturnsAnswersInOrder) {
    MessageQueue q;
    q.answer(MsgResult::Yes);
    q.answer(MsgResult::Cancel);
    EXPECT_EQ(showMessage(MsgIcon::Question, "Speichern?", MsgButtons::YesNoCancel, "Frage"),
              MsgResult::Yes);
    EXPECT_EQ(showMessage(MsgIcon::Warning, "Weiter?", MsgButtons::OkCancel), MsgResult::Cancel);
    ASSERT_EQ(q.asked().size(), 2u);
    EXPECT_EQ(q.asked()[0].text, "Speichern?");
    EXPECT_EQ(q.asked()[0].caption, "Frage");
    EXPECT_EQ(q.asked()[0].icon, MsgIcon::Question);
    EXPECT_EQ(q.asked()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.asked()[1].icon, MsgIcon::Warning);
    // Both answers are used up; a remainder would mean that fewer boxes appeared than were
    // prepared for.
    EXPECT_EQ(q.pending(), 0u);
}

TEST(MessageBox, DefaultAnswers) {
    // Cancel is the default wherever it is offered, otherwise No; Ok is given only when it is the
    // sole button.
    EXPECT_EQ(defaultAnswer(MsgButtons::Ok), MsgResult::Ok);
    EXPECT_EQ(defaultAnswer(MsgButtons::OkCancel), MsgResult::Cancel);
    EXPECT_EQ(defaultAnswer(MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(defaultAnswer(MsgButtons::YesNoCancel), MsgResult::Cancel);
}

TEST(MessageBox, UnansweredBoxIsReportedAndGetsItsDefault) {
    auto saved = MessageQueue::onUnexpected;
    int reported = 0;
    // Counts the boxes that found no answer. Both boxes below do, and they are still recorded in
    // asked().
    MessageQueue::onUnexpected = [&](const MessageRequest&) { ++reported; };
    {
        MessageQueue q;
        EXPECT_EQ(showMessage(MsgIcon::Question, "Löschen?", MsgButtons::YesNo), MsgResult::No);
        errorBox("Fehler");
        EXPECT_EQ(q.asked().size(), 2u);
    }
    MessageQueue::onUnexpected = saved;
    EXPECT_EQ(reported, 2);
}

TEST(MessageBox, InnerQueueRestoresTheOuterOne) {
    MessageQueue outer;
    outer.answer(MsgResult::Yes);
    {
        MessageQueue inner;
        inner.answer(MsgResult::Ok);
        showMessage(MsgIcon::Information, "innen");
    }
    EXPECT_EQ(showMessage(MsgIcon::Question, "außen", MsgButtons::YesNo), MsgResult::Yes);
    // The box "innen" went to the inner queue alone, so the outer one holds a single entry and its
    // Yes was still unused.
    ASSERT_EQ(outer.asked().size(), 1u);
    EXPECT_EQ(outer.asked()[0].text, "außen");
}

TEST(MessageBox, WithoutBackendTheDefaultIsReturned) {
    MessageBackend saved = setMessageBackend({});
    EXPECT_EQ(showMessage(MsgIcon::Question, "ohne Fenster", MsgButtons::YesNoCancel),
              MsgResult::Cancel);
    setMessageBackend(std::move(saved));
}
