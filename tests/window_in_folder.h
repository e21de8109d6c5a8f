#pragma once

// The real converter window with the help window and the files beside the program, in a
// program folder of its own: a temporary one, or the folder given.

#include "file_fixtures.h"
#include "help_lines.h"
#include "modal_answer.h"
#include "test_window_fixture.h"

#include "app/application.h"
#include "window/formhilfe.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

class WindowInFolder : public ShownWindow {
public:
    explicit WindowInFolder(const QString& folder = {})
        : ShownWindow(folder), folder_(folder.isEmpty() ? dir.path() : folder)
    {
        form.setCompanion(&files);
    }

    QString path(const QString& name) const { return QDir(folder_).filePath(name); }
    QByteArray read(const QString& name) const { return readFile(path(name)); }
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // An entry taken over by the button, as the operator does with the name going into the
    // file: the UID converted, then the running number, personnel number and name.
    void addEntry(int number, const QString& personnelNumber, const QString& name, const QString& uid)
    {
        QCheckBox* nameBox = nameTicked();
        const bool wasTicked = nameBox->isChecked();
        nameBox->setChecked(true);
        QLineEdit* uidField = ShownWindow::uid();
        uidField->setFocus();
        uidField->setText(uid);
        control<QSpinBox>(form, "SpinEdit1")->setValue(number);
        control<QLineEdit>(form, "MaskEditPersonalnummer")->setText(personnelNumber);
        control<QLineEdit>(form, "MaskEditName")->setText(name);
        takeOverButton()->click();
        nameBox->setChecked(wasTicked);
    }

    // The two entries of the list file's examples.
    void addExampleEntries()
    {
        addEntry(1, QStringLiteral("4711"), QStringLiteral("Probe"), QStringLiteral("0123456789"));
        addEntry(2, QString(), QStringLiteral("Test"), QStringLiteral("00FFA1B2C3"));
    }

    // Every cell of the table below the header row, row by row.
    QStringList cells() const
    {
        QStringList texts;
        for (int row = 1; row < gridRows(); ++row)
            for (int column = 0; column < 16; ++column)
                texts << cell(row, column);
        return texts;
    }

    // Ticks "in Datei" at exactly these fields.
    void tickOnly(const QList<int>& fields)
    {
        for (int n = 1; n <= 16; ++n)
            fieldBox(form, n)->setChecked(fields.contains(n));
    }

    // Shows the window, whose set-up makes the help window: the one named so among the program's
    // windows that was not there before.
    bool show()
    {
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        const bool shown = ShownWindow::show();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("FormHilfe") && !before.contains(window))
                help_ = qobject_cast<lumo::TFormHilfe*>(window);
        return shown;
    }

    // The help window from the set-up until the window closes; null outside.
    lumo::TFormHilfe* helpWindow() const { return help_; }

    // Opens the help window with "Hilfe", as the operator does, and closes it again: the entries
    // its list showed; none when it did not open.
    QStringList helpShown()
    {
        QStringList shown;
        ModalAnswer modal([&](QWidget* dialog) {
            if (help_ && dialog == help_) shown = helpLines(*help_);
        });
        QTest::mouseClick(control<QPushButton>(form, "BitBtnHilfe"), Qt::LeftButton);
        return shown;
    }

    lumo::ProgramFiles files{form};

private:
    QString folder_;
    QPointer<lumo::TFormHilfe> help_;
};

inline const QString SettingsFile = QStringLiteral("LUMO_.ini");
inline const QString HelpText = QStringLiteral("hilfe.txt");
inline const QString HelpFont = QStringLiteral("hilfe.fnt");
