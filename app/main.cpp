#include "UnitForm.h"
#include "application.h"

#include <QIcon>

int main(int argc, char** argv) {
    lumera::Application app(argc, argv);
#ifdef LUMERA_HAS_ICON
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumera.svg")));
#endif
    lumera::TForm1 Form1;
    Form1.show();
    return app.exec();
}
