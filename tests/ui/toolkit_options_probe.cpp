// Prints, one a line, the arguments that QApplication leaves in argv for the program.

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    const QApplication app(argc, argv);
    for (int i = 0; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    return 0;
}
