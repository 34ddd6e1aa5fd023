#ifndef MSGSUBROOTITEM_H
#define MSGSUBROOTITEM_H

#include <QString>
#include <QWidget>

class QClickWidget;
class QLabel;

// The row of one first-level message type in the subscription settings: icon, name and an
// arrow; a click asks the window to open or close the row.
class MsgSubRootItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int fixSizeHeight READ fixSizeHeight WRITE setCusfixSizeHeight)
public:
    static const int ClosedHeight = 92;

    explicit MsgSubRootItem(QWidget *parent = nullptr);

    void setSubTitleLabel(const QString &title);
    void setIconLabel(const QString &url);
    void setSecId(const QString &id) { m_secId = id; }
    QString secId() const { return m_secId; }
    void setArrowStatus();

    int fixSizeHeight() const { return height(); }
    void setCusfixSizeHeight(int height);

    // Where the icon of a URL is kept: a hash of the whole URL with a picture extension.
    static QString iconCacheFile(const QString &folder, const QString &url);

signals:
    void signalTileClicked(QWidget *row);

private:
    void showIcon(const QPixmap &picture);

    QString m_secId;
    QClickWidget *m_titleWidget = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QLabel *m_arrowLabel = nullptr;
};

#endif // MSGSUBROOTITEM_H
