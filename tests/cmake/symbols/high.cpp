// The upper layer, which calls down as it may.
int Low();
int High() {
    return 2;
}
int Both() {
    return Low() + High();
}
