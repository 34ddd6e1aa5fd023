#ifndef UPDATER_DOWNLOADWIDGET_H
#define UPDATER_DOWNLOADWIDGET_H

#include "BasicWindow.h"
#include "widgets/Question.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>

class QCheckBox;
class QEventLoop;
class QLabel;
class QPushButton;
class QTimer;

namespace Updater {

class ImageViewLabel;
class mac_FunctionBtn;

// The updater's window: banner carousel, status text and progress bar; it runs the update
// steps and owns the quit action that ends every one of them.
class DownloadWidget : public BasicWindow
{
    Q_OBJECT
public:
    DownloadWidget(QString version,
                   QString catalogueUrl,
                   QString installerUrl,
                   QString fileBaseUrl,
                   QWidget *parent = nullptr);
    ~DownloadWidget() override;

    // Stops the running programs of this installation (after asking), then toUpgrade().
    void begin();
    // Downloads, verifies and installs the update image.
    void toUpgrade();
    // Brings the program folder up to date file by file from an MD5 catalogue.
    void toUpdate(QJsonObject catalogue, QString workFolder);

    // Free space in whole MiB of the volume holding path.
    virtual qint64 getDiskFreeSpace(QString path);
    bool mkPath(QString path);
    QByteArray get(QString url, int depth);
    bool copyFileToPath(QString source, QString destination, bool overwrite);
    bool deleteDir(const QString &path);

    void setUpdateSuccessWidgetVisible(bool visible);
    void quitApplication();
    bool quitRequested() const { return m_quitRequested; }

    QString statusText() const { return m_statusText; }
    double shownProgress() const { return m_progress; }
    double targetProgress() const { return m_targetProgress; }
    bool progressViewShown() const { return m_progressView; }
    QTimer *animationTimer() const { return m_animationTimer; }

    // The folder of the updater's executable; the installation is this folder when it holds
    // our program.
    QString applicationFolder() const { return m_applicationFolder; }
    void setApplicationFolder(const QString &folder);
    QString installFolder() const;
    static QString imageFileName(); // "setupToraviAssist.zip"
    // The image and each file of a catalogue are held in memory until checked: bodies past
    // these are given up as they arrive.
    static constexpr qint64 MaxImageBytes = 512LL * 1024 * 1024;
    static constexpr qint64 MaxSignatureBytes = 64 * 1024;
    static QString downloadFolder();

    // What the quit action ends; QCoreApplication::quit unless a test replaces it.
    static void setQuitFunction(std::function<void()> quit);
    // True once the quit action has run (it may run inside a wait before the event loop does).
    static bool quitDelivered();

    void reject() override;

signals:
    void animationFinished();

public slots:
    void setProgress(double progress);

private slots:
    void updateGraph();
    void getUpdateFileList(QStringList &list, QJsonObject &catalogue, QString relative);
    void onClosebtnclicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Fetch { Ok, TimedOut, Failed, Cancelled, WrongSize };

    void setupForm();
    void setStatusText(const QString &text);
    void warn(const QString &title, const QString &text);
    Question::Answer ask(const QString &save, const QString &cancel, const QString &content);
    bool pause(int ms);
    bool waitForAnimation();
    Fetch fetch(QUrl url, bool withProgress, qint64 cap, QByteArray *body);
    bool getFile(const QString &url, int depth, QByteArray *body);
    void onSureClicked();

    QString m_version;
    QString m_catalogueUrl;
    QString m_installerUrl;
    QString m_fileBaseUrl;
    QString m_statusText;
    double m_progress = 0;
    double m_targetProgress = 0;
    QTimer *m_animationTimer = nullptr;
    bool m_animationFinished = false;
    bool m_progressView = true;
    bool m_quitRequested = false;
    QString m_applicationFolder;
    QPointer<QEventLoop> m_waitLoop;
    QPointer<QDialog> m_activeDialog;

    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
    ImageViewLabel *m_imageLabel = nullptr;
    QLabel *m_headLabel = nullptr;
    QLabel *m_tipLabel = nullptr;
    QPushButton *m_sureBtn = nullptr;
    QCheckBox *m_runCheckbox = nullptr;
    QCheckBox *m_newCheckbox = nullptr;
    mac_FunctionBtn *m_functionBtn = nullptr;
};

} // namespace Updater

#endif // UPDATER_DOWNLOADWIDGET_H
