#ifndef UPDATEHINT_H
#define UPDATEHINT_H

#include "UpdateVersion.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

using updateParamStr = UpdateParamStr_t;

// The older update notice on its fixed background picture: update now or later, no
// postponement file. Nothing in the program opens it.
class UpdateHint : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateHint(QWidget *parent = nullptr);

    void setUpdateHint(const updateParamStr &offer, int forced, bool afterLogin);
    QString formatHintText(const updateParamStr &offer, const QString &url);
    // The notes with their items numbered from the second one on: "a;b" becomes "a;2、b".
    static QString numberedNotes(const QString &notes);

signals:
    void customOperation(int op);

public slots:
    void onUpdateBtnClicked();
    void onStopUpdateBtnClicked();
    void onCloseBtnClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onAnchorClicked(const QUrl &url);
    void onScrolled(int value);
    bool refusesClose() const;

    bool m_afterLogin = false;
    int m_forced = 0;
    bool m_leaving = false;
    QTextBrowser *m_text = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_track = nullptr;
    QLabel *m_slider = nullptr;
};

#endif // UPDATEHINT_H
