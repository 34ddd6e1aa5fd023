#ifndef DELIVERYFORMSTYLES_H
#define DELIVERYFORMSTYLES_H

#include <QString>

// The send button look that both delivery field forms share.
namespace DeliveryFormStyles {
inline QString sendButton()
{
    return QStringLiteral(
        "QPushButton{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,stop:1 #0066FF);"
        "font-size:12px;color:#ffffff;border-radius:4px;border:none;}"
        "QPushButton:hover{background:#0066FF;}"
        "QPushButton:disabled{background:#F0F0F0;border:1px solid #DDDDDD;font-size:12px;"
        "color:#BBBBBB;border-radius:4px;}");
}
} // namespace DeliveryFormStyles

#endif // DELIVERYFORMSTYLES_H
