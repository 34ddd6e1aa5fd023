#ifndef STRBUTTON_H
#define STRBUTTON_H

#include <QPushButton>
#include <QString>

// A push button that carries a text of its own (independent of its caption) and emits it when
// clicked.
class StrButton : public QPushButton
{
    Q_OBJECT
public:
    explicit StrButton(QWidget *parent = nullptr);

    void tranText(const QString &text) { m_text = text; }

public slots:
    void onClicked();

signals:
    void keyClicked(QString msg);

private:
    QString m_text;
};

#endif // STRBUTTON_H
