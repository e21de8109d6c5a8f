/*
 * Test double for the program's dialogs, so that code which would open a message box, file dialog,
 * font dialog or browser runs without a person at the screen. Constructing the guard swaps the
 * fake in through `lumo::setUserDialogs`; a test then queues answers, triggers the code and reads
 * back the records. Each call first records what was asked and then takes the oldest answer from
 * the queue for its kind of question. Records and queues are separate state, and answers have to
 * be queued before the action that asks for them.
 */
#pragma once

#include "window/dialogs.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtDebug>

#include <deque>
#include <memory>
#include <optional>
#include <utility>

// Stands in for the operator: records every question the code under test asks and gives the
// answers a test queued beforehand. A question without a queued answer is answered as the
// operator who cancels would answer it, and is counted in `unanswered`.
class FakeDialogs final : public lumo::UserDialogs {
public:
    enum class Kind { Information, Error, Report, SaveQuestion, Confirmation };
    struct Message {
        Kind kind;
        QString text;
        // Only the pointer is kept, so it may be compared at any time but followed only while that
        // widget still exists.
        QWidget* parent;
        // Filled for confirmations as well; the other kinds leave it empty.
        QString details; // of a report
    };
    struct SaveQuestion {
        QString proposedPath;
        QString filter;
    };

    // Answers for the next questions, in the order they will be asked.
    void setNextFileName(const QString& path) { fileNames_.push_back(path); }
    void setNextSaveAnswer(SaveAnswer answer) { saveAnswers_.push_back(answer); }
    void setNextConfirmation(bool accepted) { confirmations_.push_back(accepted); }
    // A queued `std::nullopt` is an answer in its own right: the dialog is cancelled, but
    // `unanswered` does not go up.
    void setNextFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
    void setNextOpenUrlResult(bool opened) { openResults_.push_back(opened); }

    // Keeps the order of asking within one kind. Save-file, font and URL requests are not messages
    // and have lists of their own.
    QStringList texts(Kind kind) const
    {
        QStringList out;
        for (const Message& m : messages)
            if (m.kind == kind) out << m.text;
        return out;
    }
    QStringList infos() const { return texts(Kind::Information); }
    QStringList errors() const { return texts(Kind::Error); }
    QStringList reports() const { return texts(Kind::Report); }
    QStringList saveQuestionTexts() const { return texts(Kind::SaveQuestion); }
    QStringList confirmations() const { return texts(Kind::Confirmation); }
    // Forgets what was recorded, not what was queued: answers still waiting are given to later
    // questions.
    void clear()
    {
        messages.clear();
        saveQuestions.clear();
        fontQuestions.clear();
        openedUrls.clear();
        unanswered = 0;
    }

    void information(QWidget* parent, const QString& text) override
    {
        messages.push_back({Kind::Information, text, parent, {}});
    }
    void error(QWidget* parent, const QString& text) override { messages.push_back({Kind::Error, text, parent, {}}); }
    void report(QWidget* parent, const QString& text, const QString& details) override
    {
        messages.push_back({Kind::Report, text, parent, details});
    }

    // Unanswered: cancelled, the window stays open.
    SaveAnswer askToSave(QWidget* parent, const QString& text) override
    {
        // Recorded before the queue is looked at, so a question that gets the default answer shows
        // up in the records too.
        messages.push_back({Kind::SaveQuestion, text, parent, {}});
        if (saveAnswers_.empty()) {
            ++unanswered;
            qWarning("FakeDialogs: save question without a queued answer, cancelling");
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = saveAnswers_.front();
        saveAnswers_.pop_front();
        return answer;
    }
    // Unanswered: declined.
    bool confirm(QWidget* parent, const QString& text, const QString& details, const QString&, const QString&) override
    {
        // The last two strings passed in are not recorded, so a test cannot check them here.
        messages.push_back({Kind::Confirmation, text, parent, details});
        if (confirmations_.empty()) {
            ++unanswered;
            qWarning("FakeDialogs: question without a queued answer, declining");
            return false;
        }
        const bool answer = confirmations_.front();
        confirmations_.pop_front();
        return answer;
    }

    QString saveFileName(QWidget*, const QString& proposedPath, const QString& filter) override
    {
        saveQuestions.push_back({proposedPath, filter});
        if (fileNames_.empty()) {
            ++unanswered;
            qWarning("FakeDialogs: save-file dialog without a queued answer, cancelling");
            return QString();
        }
        // Copied out before the pop, which destroys the element that `front()` refers to.
        QString answer = fileNames_.front();
        fileNames_.pop_front();
        return answer;
    }

    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override
    {
        fontQuestions.push_back(initial);
        if (fonts_.empty()) {
            ++unanswered;
            qWarning("FakeDialogs: font dialog without a queued answer, cancelling");
            return std::nullopt;
        }
        std::optional<QFont> answer = fonts_.front();
        fonts_.pop_front();
        return answer;
    }

    bool openUrl(const QUrl& url) override
    {
        openedUrls.push_back(url);
        // Unlike the questions above, a missing answer here means success and is neither counted
        // nor warned about.
        if (openResults_.empty()) return true;
        const bool answer = openResults_.front();
        openResults_.pop_front();
        return answer;
    }

    QList<Message> messages;
    QList<SaveQuestion> saveQuestions;
    QList<QFont> fontQuestions; // the font each font dialog opened with
    QList<QUrl> openedUrls;
    int unanswered = 0;

private:
    // One queue per kind of question: with a file name and a confirmation queued, either may be
    // asked first, and order matters only within a kind.
    std::deque<QString> fileNames_;
    std::deque<SaveAnswer> saveAnswers_;
    std::deque<bool> confirmations_;
    std::deque<std::optional<QFont>> fonts_;
    std::deque<bool> openResults_;
};

// Installs a FakeDialogs for the lifetime of the guard; restores what was there before on destruction.
//
//     FakeDialogsGuard dialogs;
//     dialogs->setNextFileName(dir.filePath("Liste.txt"));
//     ... click ...
//     QCOMPARE(dialogs->infos(), QStringList{"Es wurden 2 Einträge gespeichert"});
class FakeDialogsGuard {
public:
    FakeDialogsGuard()
    {
        auto fake = std::make_unique<FakeDialogs>();
        // The plain pointer is taken before the move, which leaves `fake` empty.
        fake_ = fake.get();
        previousDialogs_ = lumo::setUserDialogs(std::move(fake));
    }
    // Nested guards must end in reverse order, as each puts back the dialogs it found.
    ~FakeDialogsGuard() { lumo::setUserDialogs(std::move(previousDialogs_)); }
    FakeDialogsGuard(const FakeDialogsGuard&) = delete;
    FakeDialogsGuard& operator=(const FakeDialogsGuard&) = delete;

    FakeDialogs* operator->() const { return fake_; }
    FakeDialogs& operator*() const { return *fake_; }

private:
    // Not owned: ownership went to `setUserDialogs` in the constructor.
    FakeDialogs* fake_ = nullptr;
    std::unique_ptr<lumo::UserDialogs> previousDialogs_;
};
