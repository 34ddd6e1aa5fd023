/*
 * Declares a tab button that holds its full title, two style sheets and its pictures, and changes
 * its look as it becomes active or the cursor comes and goes. The owner supplies texts, pictures
 * and styles and calls setActive() to choose between them; user actions come back as signals.
 */
#ifndef CUSTOMTAB_H
#define CUSTOMTAB_H

#include <QMap>
#include <QPushButton>

// One tab of the tab strip: an elided title that fades out, a close icon at its right end while
// the cursor is on it (row tabs, mode 1) or a fixed icon (the home tab, mode 0).
class CustomTab : public QPushButton
{
    Q_OBJECT
public:
    CustomTab(QWidget *parent, int pageKind);
    CustomTab(const QString &title, QWidget *parent, int pageKind);

    void setText(const QString &text);
    void
    setTextIcon(const QString &text, const QString &normalPicture, const QString &activePicture);
    void setTextIcon(const QString &text, const QMap<int, QString> &pictures);
    // In mode 1 pos.x() is an offset from the right edge, otherwise from the left. The shown text
    // is not redone, so a mode 0 icon should be set before setText().
    void setCustomIconSize(const QSize &size, const QPoint &pos, int mode);
    void setStyleSheet(const QString &style);
    void setFocusInStyleSheet(const QString &style);
    void setActive(bool active);
    bool isActiveTab() const { return m_active; }
    void setCloseTab();
    void setPageType(int kind) { m_pageKind = kind; }
    int pageType() const { return m_pageKind; }
    void setClosable(bool closable) { m_closable = closable; }
    bool isClosable() const { return m_closable; }
    QString title() const { return m_title; }
    int closeHighlight() const { return m_closeHighlight; }
    bool isUnderCursor() const { return m_underCursor; }
    QRect closeZone() const;

    void setFadeOutEnable(const QString &from, const QString &to);
    void setTextInfo(const QPoint &pos, const QFont &font);
    void setNewFont(bool bold);
    void setTabShowText(const QString &text);
    void init();

public slots:
    void udpateText(QString new_text);
    void trigerText();

signals:
    // A request only. It is emitted from inside the tab's own event handlers, so a receiver must
    // not delete the tab directly.
    void closeTab(CustomTab *self);
    // pos is in global screen coordinates.
    void tabOpInfo(QPoint pos, CustomTab *self, int page_type);
    void leaveTab();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString elided(const QString &text) const;
    QString clearOfIcon(QString shown) const;
    void drawPicture(QPainter &painter, const QString &name, const QPoint &pos);

    int m_closeHighlight = 0;
    int m_textWidth = 145;
    int m_activeExtraWidth = 7;
    int m_idleExtraWidth = 16;
    // The uncut title, from which the shown text is made again.
    QString m_title;
    QMap<int, QString> m_closePictures;
    // Invalid until set, which turns off both the padding for an icon and the drawing of it.
    QSize m_iconSize {-1, -1};
    QPoint m_iconPos;
    QString m_normalPicture;
    QString m_activePicture;
    QString m_normalStyle;
    QString m_focusStyle;
    int m_iconMode = 1;
    bool m_closable = false;
    bool m_keepMouseMoves = false;
    // True from the start, so styling a fresh tab picks the active style.
    bool m_active = true;
    bool m_underCursor = false;
    QRect m_closeZone;
    int m_pageKind = 0;
    // The highlight at the last mouse move, kept to detect a change.
    int m_lastCloseHighlight = 0;
    QString m_fadeFrom;
    QString m_fadeTo;
    QPoint m_textPos;
    QFont m_newFont;
};

#endif // CUSTOMTAB_H
