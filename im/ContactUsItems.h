#ifndef CONTACTUSITEMS_H
#define CONTACTUSITEMS_H

#include <QLabel>
#include <QString>

class TipPixmapButton;

namespace ContactUsLinks {
// A label whose links are reported to the page, never opened by the label itself.
QLabel *linkLabel(QWidget *parent, const QString &name, const QString &html);
QString link(const QString &href, const QString &text);
QString grey(const QString &text);
QString dark(const QString &text);
// The QR-code button of the pages; its tip lives in the home page's module container.
TipPixmapButton *tipButton(QWidget *parent,
                           const QString &name,
                           const QString &text,
                           const QString &picture,
                           const QString &caption);
// The common links of the pages; false for a link the page does not know.
bool open(const QString &link, const QString &customerUrl);
} // namespace ContactUsLinks

#endif // CONTACTUSITEMS_H
