#pragma once
// A main window after start-up showing a small fixture project the way a loaded project
// shows it: the map picture in Pictditu, the layer controls from 图层, the enterprise list.

#include "map/mappicture.h"
#include "platform/colourvalue.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/picturebox.h"
#include "support/fixtureproject.h"
#include "support/formtestfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace quarnel::test {

inline QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

//! Layer colours of the fixture, each distinct from the picture and the scale bar.
inline const QColor enterpriseColour(0, 192, 0);
inline const QColor populationColour(255, 0, 255);
inline const QColor hazardColour(255, 0, 0);

class MapViewFixture : public FormtestFixture {
protected:
    void SetUp() override
    {
        FormtestFixture::SetUp();
        // 400 x 300 pixels = 6000 x 4500 twips; at 10 twips per metre 600 m x 450 m
        project.addMapPicture("MAP.BMP", 400, 300);
        project.setMapField(db::schema::Map::scale, db::Value(10.0));
        setLayer(0, 1, colourValue(enterpriseColour));
        setLayer(1, 1, colourValue(populationColour));
        setLayer(2, 1, colourValue(hazardColour));
    }

    void setLayer(int id, const db::Value& shown, const db::Value& colour)
    {
        project.db().execute("UPDATE 图层 SET 是否显示=?, 颜色=? WHERE id=?", {shown, colour, id});
    }

    //! Shows the project: picture at zoom 1, layers and enterprise list as loading fills them.
    void showProject()
    {
        Formtest& w = *window;
        w.projectDb = &project.db();
        w.projectFolder = qpath(project.folder());
        w.regionalMapShown = true;
        w.mapOriginX = 0;
        w.mapOriginY = 0;
        w.mapZoom = 1;
        w.imageScale = 10;
        const std::string picture = project.db().scalar("SELECT 地图名 FROM 地图").toText();
        w.mapImagePath = QString::fromStdString(picture);
        w.Pictditu->removePicture();
        ASSERT_TRUE(w.Pictditu->setPicture(QImage(qpath(project.folder() / picture))));
        db::Recordset layers = project.db().table(db::schema::Layer::table);
        int i = 0;
        for (layers.moveFirst(); !layers.eof(); layers.moveNext(), ++i) {
            w.CheckTC[i]->setCheckState(layers[db::schema::Layer::shown].toInt() == 1 ? Qt::Checked
                                                                                      : Qt::Unchecked);
            w.PicTC[i]->setBackColor(colourFromValue(layers[db::schema::Layer::colour].toInt64()));
        }
        {
            const QSignalBlocker blocker(w.Listqy);
            w.Listqy->clear();
            w.enterpriseIds = {0};
            w.Listqy->addItem(QStringLiteral("全部企业"));
            db::Recordset rs = project.db().table(db::schema::Enterprise::table);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                w.Listqy->addItem(QString::fromStdString(rs[db::schema::Enterprise::name].toText()));
                w.enterpriseIds.push_back(rs[db::schema::Enterprise::id].toInt());
            }
            w.Listqy->setCurrentRow(0);
        }
        w.controlEventsEnabled = true;
        w.projectOpen = true;
        w.EnableMainCommands(true);
        w.mnu_mapinput->setEnabled(true); // as opening a project does
        w.Pic1->moveTwips(0, 0); // loading puts the picture at the frame's top left corner
        w.RefreshMapView();
    }

    //! Pixels of the displayed picture's image in exactly this colour.
    int pixelsOf(const QColor& colour) const
    {
        const QImage& image = window->Pic1->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    ++n;
        return n;
    }

    FixtureProject project;
};

} // namespace quarnel::test
