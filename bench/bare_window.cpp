// The start-up baseline: a bare Qt Widgets window of three widgets (a label, a
// line edit and a button), shown as soon as the application exists.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  auto* layout = new QHBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Name :")));
  layout->addWidget(new QLineEdit);
  layout->addWidget(new QPushButton(QStringLiteral("&Save")));
  window.show();
  return app.exec();
}
