#include <cstdio>

int main() {
    std::puts("Valdrum: nothing is loaded yet.");
    return 0;
}
