// The lower layer, which calls up.
int High();
int Low() {
    return High() + 1;
}
