#pragma once
// Small helpers that create a control with its name, caption and twips
// geometry, so the panel builders read as the window's design tables.

#include "platform/picturebox.h"
#include "platform/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>

namespace quarnel {

//! The name of element `index` of a control array: `LineDK(3)`.
inline QString arrayName(const char* name, int index)
{
    return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

template <class W, class... Args>
W* makeControl(QWidget* parent, const QString& name, const TwipsRect& at, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    setTwipsGeometry(w, at);
    return w;
}

//! A frame (panel) with a caption; an empty caption draws a plain border.
inline QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& at)
{
    auto* frame = makeControl<QGroupBox>(parent, QString::fromLatin1(name), at, caption);
    return frame;
}

inline QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const TwipsRect& at)
{
    return makeControl<QPushButton>(parent, name, at, caption);
}

inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const TwipsRect& at)
{
    return makeControl<QLabel>(parent, name, at, caption);
}

inline QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, const TwipsRect& at)
{
    return makeControl<QCheckBox>(parent, name, at, caption);
}

inline QComboBox* makeCombo(QWidget* parent, const char* name, const TwipsRect& at)
{
    return makeControl<QComboBox>(parent, QString::fromLatin1(name), at);
}

inline QLineEdit* makeTextBox(QWidget* parent, const QString& name, const TwipsRect& at)
{
    return makeControl<QLineEdit>(parent, name, at);
}

inline QListWidget* makeList(QWidget* parent, const char* name, const TwipsRect& at)
{
    return makeControl<QListWidget>(parent, QString::fromLatin1(name), at);
}

//! A caption label placed left of a control.
inline QLabel* makeCaption(QWidget* parent, const QString& caption, const TwipsRect& at)
{
    auto* label = new QLabel(caption, parent);
    setTwipsGeometry(label, at);
    return label;
}

} // namespace quarnel
