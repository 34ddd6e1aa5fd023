#ifndef COPYLINKLABEL_H
#define COPYLINKLABEL_H

#include <QLabel>

class QAction;
class QMenu;

// A label whose right-click menu copies a stored address to the clipboard.
class CopyLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CopyLinkLabel(QWidget *parent = nullptr);

    void setUrl(QString url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void copyUrl();

private:
    QMenu *m_menu = nullptr;
    QAction *m_copyAction = nullptr;
    QString m_url;
};

#endif // COPYLINKLABEL_H
