#pragma once

// Answers the next modal dialog the code under test opens, as the operator would, and never
// leaves it open. A failed QVERIFY or QCOMPARE returns from the answer early; the dialog is closed
// all the same, so the modal loop ends and the test fails instead of hanging.
//
//     ModalAnswer modal([&](QWidget* dialog) {
//         QCOMPARE(dialog->windowTitle(), u"Fehler"_s);
//         ...
//     });
//     QTest::mouseClick(button, Qt::LeftButton); // opens the dialog, returns once it is gone
//     QVERIFY_MODAL_ANSWERED(modal);
//
// QVERIFY_MODAL_ANSWERED waits until the dialog has come, been answered and gone (a dialog that
// never opens fails after the timeout), and ends the test when a check in the answer failed.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer))
    {
        // The dialog is looked for from inside the event loop that shows it, until it is there.
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { answerIfOpen(); });
        timer_.start();
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // The dialog came, was answered and is no longer shown.
    bool done() const { return done_; }
    // A check in the answer failed.
    bool failed() const { return failed_; }

private:
    void answerIfOpen()
    {
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible()) return;
        timer_.stop();
        answer_(dialog);
        failed_ = QTest::currentTestFailed();
        if (dialog && dialog->isVisible()) dialog->close();
        if (auto* box = qobject_cast<QDialog*>(dialog.data()); box && box->isVisible()) box->reject();
        done_ = true;
    }

    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    bool done_ = false;
    bool failed_ = false;
};

#define QVERIFY_MODAL_ANSWERED(modal)                                                                                  \
    do {                                                                                                               \
        QTRY_VERIFY((modal).done());                                                                                   \
        if ((modal).failed()) return;                                                                                  \
    } while (false)
