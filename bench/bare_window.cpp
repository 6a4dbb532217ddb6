// The start-up baseline: a bare Qt Widgets window of three widgets (a label, a
// line edit and a button), shown as soon as the application exists. The line
// edit holds the sample's name, so this window loads the Japanese font the
// name needs just as velmor does to show it.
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
  layout->addWidget(new QLineEdit(QString::fromUtf8("たまごっち")));
  layout->addWidget(new QPushButton(QStringLiteral("&Save")));
  window.show();
  return app.exec();
}
