// The app's executable: runs headless on a content folder.
#include <cstdio>

int main() {
    std::puts("Parlorama: headless start");
    return 0;
}
