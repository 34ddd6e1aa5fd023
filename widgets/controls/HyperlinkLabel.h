#ifndef HYPERLINKLABEL_H
#define HYPERLINKLABEL_H

#include <QColor>
#include <QLabel>

// A label that works as a hyperlink: coloured on hover, reporting presses with its URL.
class HyperlinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HyperlinkLabel(QWidget *parent = nullptr);

    void setUrl(const QString &url);
    void setNormalColor(const QColor &color);
    void setTitle(bool title);
    void setNormal();
    void setHover();

signals:
    void clicked(QString name, QString url);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_title = false;
    bool m_link = false;
    QColor m_normal = QColor(QStringLiteral("#666666"));
    QColor m_hover = QColor(QStringLiteral("#00a1ff"));
    QString m_url;
};

#endif // HYPERLINKLABEL_H
