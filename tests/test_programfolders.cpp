// Where one run keeps its files: beside the program where the folder is the operator's, in the
// user's own folder where lumo is installed; and the window that works in the folders chosen.
#include "window_in_folder.h"

#include "platform/programfolders.h"
#include "window/formhilfe.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

// A program folder, an installed data folder, a user's folder (not made yet) and documents,
// side by side in a temporary folder.
struct Places {
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("Programme/lumo"));
    QString data = root.filePath(QStringLiteral("share/lumo"));
    QString user = root.filePath(QStringLiteral("config/lumo"));
    QString documents = root.filePath(QStringLiteral("Dokumente"));

    Places()
    {
        QDir().mkpath(program);
        QDir().mkpath(data);
        QDir().mkpath(documents);
    }

    lumo::FolderCandidates candidates() const { return {program, data, user, documents}; }
    static QString native(const QString& folder) { return QDir::toNativeSeparators(folder + QLatin1Char('/')); }
};

// The window in the folders that the choice gives while the program folder cannot be written.
class WindowInChosenFolders : public WindowInFolder {
public:
    explicit WindowInChosenFolders(const Places& places)
        : WindowInFolder(places.program), readOnly_(places.program, Refused::ReadOnlyFolder)
    {
        form.setProgramFolders(lumo::chooseProgramFolders(places.candidates()));
    }

private:
    Refused readOnly_;
};

enum class Where { Program, Data, User, Documents };

QString folderOf(const Places& places, Where where)
{
    switch (where) {
    case Where::Program:
        return Places::native(places.program);
    case Where::Data:
        return Places::native(places.data);
    case Where::User:
        return Places::native(places.user);
    case Where::Documents:
        return Places::native(places.documents);
    }
    return {};
}

} // namespace

class TestProgramFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void listFolderWithoutDocuments();
    void installedRunKeepsItsFilesInTheUsersFolder();
    void usedPortableFolderTurnedReadOnlyReportsAtClose();
};

void TestProgramFolders::choice_data()
{
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("markerBesideProgram"); // Windows: the data folder is the program's
    QTest::addColumn<bool>("settingsBeside");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("helpText");
    QTest::addColumn<int>("list");

    const auto P = static_cast<int>(Where::Program);
    const auto D = static_cast<int>(Where::Data);
    const auto U = static_cast<int>(Where::User);
    const auto Doc = static_cast<int>(Where::Documents);
    // The zip or a build, unpacked where the operator may write: as it always was.
    QTest::newRow("unmarked, writable") << false << false << false << false << false << P << P << P;
    QTest::newRow("unmarked, writable, used") << false << false << true << false << false << P << P << P;
    // A write-protected stick or share that was used: read from there, failed writes reported.
    QTest::newRow("unmarked, used, read-only since") << false << false << true << true << false << P << P << P;
    // The zip unpacked into C:\Program Files by IT, started by an ordinary user.
    QTest::newRow("unmarked, unused, read-only") << false << false << false << true << true << U << P << Doc;
    // Installed, also where the folder can be written (Wine, an administrator).
    QTest::newRow("marked, read-only") << true << false << false << true << true << U << D << Doc;
    QTest::newRow("marked, writable") << true << false << false << false << true << U << D << Doc;
    QTest::newRow("marked beside the program, writable") << true << true << false << false << true << U << P << Doc;
    // A settings file put beside an installed program keeps that copy portable, where it can be written.
    QTest::newRow("marked, settings beside") << true << false << true << false << false << P << D << P;
    QTest::newRow("marked beside, settings beside") << true << true << true << false << false << P << P << P;
    QTest::newRow("marked, settings beside, read-only") << true << false << true << true << true << U << D << Doc;
}

void TestProgramFolders::choice()
{
    QFETCH(bool, marked);
    QFETCH(bool, markerBesideProgram);
    QFETCH(bool, settingsBeside);
    QFETCH(bool, readOnly);
    QFETCH(bool, installed);
    QFETCH(int, files);
    QFETCH(int, helpText);
    QFETCH(int, list);

    Places places;
    lumo::FolderCandidates candidates = places.candidates();
    if (markerBesideProgram) candidates.data = places.program;
    if (marked) writeFile(QDir(candidates.data).filePath(QStringLiteral("lumo-installed.txt")), "installed\n");
    if (settingsBeside) writeFile(QDir(places.program).filePath(SettingsFile), "[InListe]\nwert2=1\n");
    const QStringList before = QDir(places.program).entryList(QDir::Files | QDir::Hidden);

    std::optional<lumo::ProgramFolders> chosen;
    {
        std::unique_ptr<Refused> refused;
        if (readOnly) refused = std::make_unique<Refused>(places.program, Refused::ReadOnlyFolder);
        chosen = lumo::chooseProgramFolders(candidates);
    }
    QCOMPARE(chosen->installed, installed);
    QCOMPARE(chosen->files, folderOf(places, static_cast<Where>(files)));
    QCOMPARE(chosen->helpText, folderOf(places, static_cast<Where>(helpText)));
    QCOMPARE(chosen->list, folderOf(places, static_cast<Where>(list)));
    // Where the recovery file goes when the program folder takes none, either way.
    QCOMPARE(chosen->user, folderOf(places, Where::User));
    // The user's folder is made only when it is chosen, so that its files can be written.
    QCOMPARE(QFileInfo(places.user).isDir(), installed);
    // Trying whether the folder can be written leaves nothing behind.
    QCOMPARE(QDir(places.program).entryList(QDir::Files | QDir::Hidden), before);
}

// Where the user has no documents folder, the list is proposed in the home folder.
void TestProgramFolders::listFolderWithoutDocuments()
{
    Places places;
    QDir(places.documents).removeRecursively();
    writeFile(QDir(places.data).filePath(QStringLiteral("lumo-installed.txt")), "installed\n");
    const lumo::ProgramFolders chosen = lumo::chooseProgramFolders(places.candidates());
    QVERIFY(chosen.installed);
    QCOMPARE(chosen.list, Places::native(QDir::cleanPath(QDir::homePath())));
}

// An installed lumo in a folder that the user cannot write: the help text from the data folder,
// the settings and the help font read from and written to the user's folder, the list proposed
// in the documents, no box at the close and nothing written beside the program.
void TestProgramFolders::installedRunKeepsItsFilesInTheUsersFolder()
{
    Places places;
    writeFile(QDir(places.data).filePath(QStringLiteral("lumo-installed.txt")), "installed\n");
    writeFile(QDir(places.data).filePath(HelpText), "Erste Zeile\r\nZweite Zeile\r\n");
    QDir().mkpath(places.user);
    writeFile(QDir(places.user).filePath(SettingsFile), "[InListe]\nwert2=1\n");
    WindowInChosenFolders w(places);
    QVERIFY(w.show());
    QCOMPARE(w.form.folder(), Places::native(places.user));
    QVERIFY(fieldBox(w.form, 2)->isChecked()); // from the user's LUMO_.ini
    QVERIFY(control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
    const QStringList lines = w.helpShown();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), QStringLiteral("Zweite Zeile"));

    w.dialogs->setNextFileName(QString()); // cancelled
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonAlsDateiSichern"), Qt::LeftButton);
    QCOMPARE(w.dialogs->saveQuestions.size(), 1);
    QCOMPARE(w.dialogs->saveQuestions.front().proposedPath,
             Places::native(places.documents) + QStringLiteral("Liste.txt"));

    fieldBox(w.form, 5)->setChecked(true);
    QVERIFY(w.form.close());
    QCOMPARE(w.dialogs->errors(), QStringList());
    const QByteArray settings = readFile(QDir(places.user).filePath(SettingsFile));
    QVERIFY2(settings.contains("wert2=1") && settings.contains("wert6=1"), settings.constData());
    QCOMPARE(QFileInfo(QDir(places.user).filePath(HelpFont)).size(), 532);
    QCOMPARE(QDir(places.program).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A portable folder that was used and cannot be written any more: its files are read from there,
// and the failed writes at the close are reported, as they always were; nothing goes elsewhere.
void TestProgramFolders::usedPortableFolderTurnedReadOnlyReportsAtClose()
{
    Places places;
    const QByteArray stored = "[InListe]\r\nwert2=1\r\n";
    writeFile(QDir(places.program).filePath(SettingsFile), stored);
    WindowInChosenFolders w(places);
    QVERIFY(w.show());
    QCOMPARE(w.form.folder(), Places::native(places.program));
    QVERIFY(fieldBox(w.form, 2)->isChecked());
    QVERIFY(w.form.close());
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(HelpFont), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(SettingsFile), qPrintable(errors[1]));
    QCOMPARE(readFile(QDir(places.program).filePath(SettingsFile)), stored);
    QVERIFY(!QFileInfo::exists(places.user));
}

QTEST_MAIN(TestProgramFolders)
#include "test_programfolders.moc"
