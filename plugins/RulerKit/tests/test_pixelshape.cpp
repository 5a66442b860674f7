// Measurements on a picture whose pixels are taller than wide, as a binned or anamorphic mode
// gives them: every length, area and angle takes each axis by its own scale, and the label reads
// what the kernel object does.
#include "mvgsmanipangle.h"
#include "mvgsmanipcircle.h"
#include "mvgsmanipdistance.h"
#include "mvgsmanipfreeform.h"
#include "mvgsmanipmultiply.h"
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "rkgsobject.h"
#include "rkkerneldata.h"

#include <QPoint>
#include <QPolygonF>
#include <QSizeF>

namespace {

// Half a micrometre wide, one micrometre tall.
const QSizeF kTallPixels(0.5, 1.0);

QVariant nodes(std::initializer_list<QPointF> points)
{
    return QVariant::fromValue(QPolygonF(QVector<QPointF>(points)));
}

struct ShapeCase {
    const char* name;
    int type;
    QVariant shape;
    const char* valueName;
    // Micrometres, square micrometres or degrees.
    double expected;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }

RkGsManipulator* manipulatorOf(int type)
{
    return RkKernelData::getInstance()->getGsManipulator(type);
}

class PixelShape : public rulerkittest::PanelTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PixelShape, EachAxisCountsByItsOwnScaleInTheValueAndTheLabel)
{
    const ShapeCase& c = GetParam();
    rulerkittest::tools();
    installImage(QSize(1000, 1000), Qt::black);
    rulerkittest::setUmPerPixel(kTallPixels);
    RkGsManipulator* manipulator = manipulatorOf(c.type);
    ASSERT_NE(manipulator, nullptr);
    const QString name = QString::fromLatin1(c.valueName);
    rulerkittest::pushStored(c.type, 1, QPoint(300, 300), c.shape, QColor(Qt::blue), 0, name);
    const RkKernelObjectData* object = RkKernelData::getInstance()->getObject(c.type, 1);
    ASSERT_NE(object, nullptr);
    QStringList units;
    const QList<QVariant> values = manipulator->getCalculatedValues({name}, object, units);
    ASSERT_EQ(values.size(), 1);
    EXPECT_NEAR(values.first().toDouble(), c.expected, 1e-3 * c.expected) << qPrintable(units.value(0));
    // One number: the label shows the object's value text.
    const QString text = manipulator->getCalculatedValueAsString(name, object);
    ASSERT_FALSE(text.isEmpty());
    const RkGsObject* item = manipulator->getGsObjects().value(1);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->getDisplayValue().endsWith(text))
        << "label \"" << qPrintable(item->getDisplayValue()) << "\", value \"" << qPrintable(text) << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    RulerKit, PixelShape,
    ::testing::Values(
        ShapeCase{"vertical_line", MvGsManipDistance::kObjectType, QPoint(0, 100), "Length", 100.0},
        ShapeCase{"diagonal_line", MvGsManipDistance::kObjectType, QPoint(30, 40), "Length", 42.7200187},
        ShapeCase{"circle_radius_upwards", MvGsManipCircle::kObjectType,
                  nodes({QPointF(0, -50), QPointF(50, 0), QPointF(0, 50)}), "Radius", 50.0},
        ShapeCase{"circle_diameter_upwards", MvGsManipCircle::kObjectType,
                  nodes({QPointF(0, -50), QPointF(50, 0), QPointF(0, 50)}), "Diameter", 100.0},
        ShapeCase{"square_area", MvGsManipFreeForm::kObjectType,
                  nodes({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}), "Area", 5000.0},
        ShapeCase{"square_perimeter", MvGsManipFreeForm::kObjectType,
                  nodes({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}), "Length", 300.0},
        ShapeCase{"free_line", MvGsManipFreeLine::kObjectType, nodes({QPointF(0, 0), QPointF(0, 60), QPointF(80, 60)}),
                  "Length", 100.0},
        // Legs along the width and along the pixel diagonal: on the sample the diagonal rises twice
        // as steeply as on the pixel grid.
        ShapeCase{"angle", MvGsManipAngle::kObjectType,
                  nodes({QPointF(0, 0), QPointF(100, 0), QPointF(0, 0), QPointF(100, 100)}), "Inner angle",
                  63.4349488},
        ShapeCase{"multiple_distance", MvGsManipMultiply::kObjectType, QPoint(0, -50), "Length", 50.0}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

} // namespace
