// The About box: its controls and texts, the project-page button, and the ways it closes.

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "desktop/about_box.h"
#include "desktop/help_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "ui/message_table.h"
#include "ui/version.h"

// Takes the URLs the program asks the desktop to open, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    // QDesktopServices calls this slot by its name, so the name must match the string given to
    // setUrlHandler.
    void open(const QUrl& url) { opened.append(url); }
};

class AboutTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // Qt Test runs init before each test function, so each one starts from the defaults with its
    // own window.
    void init() {
        startFromDefaults(2);
        createBareWindow();
    }

    void boxShowsItsTextsAndOpensTheProjectPage() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        QDialog* box = createAboutBox();
        QCOMPARE(box->objectName(), QString("vexmirabout"));
        QCOMPARE(box->windowTitle(), QString::fromUtf8(msg(8)));
        QCOMPARE(box->findChild<QGroupBox*>("ctl_840")->title(),
                 QString("VEXMIR - Versione %1").arg(QString::fromStdString(versionString())));
        QCOMPARE(box->findChild<QLabel*>("ctl_841")->text(), QString::fromUtf8(msg(2)));
        QCOMPARE(box->findChild<QLabel*>("ctl_843")->text(), QString::fromUtf8(msg(4)));
        QCOMPARE(box->findChild<QGroupBox*>("ctl_844")->title(), QString("Licenza"));
        QCOMPARE(box->findChild<QLabel*>("ctl_845")->text(), QString::fromUtf8(msg(6)));
        QVERIFY(box->findChild<QPushButton*>("ctl_1")->isDefault());
        box->show();
        // Run from where it was built, the program has no installed README: the help window stands for
        // the project page, and no file of the build tree is opened.
        box->findChild<QPushButton*>("ctl_842")->click();
        QVERIFY(catcher.opened.isEmpty());
        QVERIFY(helpWindow != nullptr && helpWindow->isVisible());
        QVERIFY(box->isVisible()); // the box stays open
        QDesktopServices::unsetUrlHandler("file");
        delete box;
    }

    void aboutCommandRunsTheBoxModallyUntilOk() {
        QString seen;
        // Queued before runCommand blocks in the box's own event loop, which is where it fires.
        // Its click on ctl_1 closes the box and lets runCommand return; queued after that call, it
        // would come too late.
        QTimer::singleShot(0, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            seen = modal->objectName();
            modal->findChild<QPushButton*>("ctl_1")->click();
        });
        runCommand(9302);
        QCOMPARE(seen, QString("vexmirabout"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

// QTEST_MAIN supplies main with its QApplication. The moc output is included after it because the
// Q_OBJECT classes are defined in this .cpp.
QTEST_MAIN(AboutTest)
#include "about_test.moc"
