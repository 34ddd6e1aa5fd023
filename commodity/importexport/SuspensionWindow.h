#ifndef SUSPENSIONWINDOW_H
#define SUSPENSIONWINDOW_H

#include "widgets/BasicWindow.h"

#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class playMediaManger;

// The small notice that slides up at the bottom right when an import or export ends: plays the
// completion sound, says how the job ended and links to the file or the history. Closes by
// itself after 30 s unless the pointer rests on it.
class SuspensionWindow : public BasicWindow
{
    Q_OBJECT
public:
    static constexpr int CloseAfterMs = 30000;
    static constexpr int SlideMs = 800;

    explicit SuspensionWindow(const QString &name, QWidget *parent = nullptr);

    void setFilePath(QString path);
    void setWindowType(bool isImport, int status);

    QString text() const;
    QTimer *closeTimer() const { return m_closeTimer; }
    bool soundPlayed() const { return m_soundPlayed; }
    // The sound the player was given to play; empty when none.
    QUrl playingSound() const;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void on_sysClose_clicked();
    void onImportCheckBtnClicked();
    void onExportCheckBtnClicked();
    void onOpenBtnClicked();
    void onOpenFolderBtnClicked();
    void onCloseTimeOut();

private:
    void initControl(bool isImport, int status);
    void initWindowPosAnimation();
    void closeWindowAnimation();
    QPushButton *link(const QString &text, int width, const QString &name);
    void report(const QString &element);

    QString m_filePath;
    QTimer *m_closeTimer = nullptr;
    int m_remainTime = 0;
    playMediaManger *m_mediaPlayer = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    bool m_soundPlayed = false;
};

#endif // SUSPENSIONWINDOW_H
