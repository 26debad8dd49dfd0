#pragma once
// The main window showing a fixture project (600 m x 450 m at 10 twips per metre, picture
// 6000 x 4500 twips), with helpers that drive the map picture by pointer and key events in
// twips, as the picture hands them to the window's handlers.

#include "map/mapviewfixture.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace quarnel::test {

class MapToolsFixture : public MapViewFixture {
protected:
    // --- world metres to twips of the picture (regional map: origin 0, height 4500)
    static float X(float metres) { return metres * 10; }
    static float Y(float metres) { return 4500 - metres * 10; }

    void press(float x, float y, Qt::MouseButton button = Qt::LeftButton)
    {
        window->Pic1_MouseDown(button, {}, x, y);
    }
    void release(float x, float y, Qt::MouseButton button = Qt::LeftButton)
    {
        window->Pic1_MouseUp(button, {}, x, y);
    }
    void moveTo(float x, float y) { window->Pic1_MouseMove(Qt::NoButton, {}, x, y); }
    //! The analyst moves to the spot and presses there (a world point).
    void clickAt(float worldX, float worldY)
    {
        moveTo(X(worldX), Y(worldY));
        press(X(worldX), Y(worldY));
        release(X(worldX), Y(worldY));
    }
    void key(int code) { window->Pic1_KeyUp(code, {}); }

    //! One list row per id, the row `selected` current (no click handler runs).
    static void fillList(QListWidget* list, std::vector<int>& ids, const std::vector<int>& rows, int selected)
    {
        const QSignalBlocker quiet(list);
        list->clear();
        ids.clear();
        for (int id : rows) {
            list->addItem(QStringLiteral("row %1").arg(id));
            ids.push_back(id);
        }
        list->setCurrentRow(selected);
    }

    //! Adds the first scenario row with the given stage (Null when empty).
    void addScenarioStage(const db::Value& stage)
    {
        project.insert(db::schema::Scenario::table, {{db::schema::Scenario::sourceId, db::Value(1)},
                                                     {"jindu", stage}});
    }
    db::Value firstStage() { return project.db().scalar("SELECT jindu FROM 事故情景 ORDER BY rowid LIMIT 1"); }

    QString hint() const { return !window->Lbltishi->isHidden() ? window->Lbltishi->text() : QString(); }
    QString readout() const { return window->Lblnddhy->text(); }
    Qt::CursorShape pointer() const { return window->Pic1->cursor().shape(); }
    int shownLines(const std::vector<MapOverlayLine*>& lines) const
    {
        int n = 0;
        for (const MapOverlayLine* line : lines)
            n += line->isVisible() ? 1 : 0;
        return n;
    }
};

} // namespace quarnel::test
