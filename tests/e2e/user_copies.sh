# Sourced by the end-to-end scripts that run programs as another user (user nobody, when the
# tests run as root). Where the checkout lies is not ours to choose: a clone under /root of mode
# 700 holds programs and scripts that user cannot reach. These functions copy what a command
# needs into a folder of the caller's, which that user can read, together with what each program
# finds relative to itself. The caller sets `as_user`, the command prefix that runs a command as
# that user (empty: the current user, who needs no copies).

# user_can_use PATH: whether the user can read PATH and, if it is a program, run it.
user_can_use() {
    [ ${#as_user[@]} -eq 0 ] && return 0
    "${as_user[@]}" test -r "$1" || return 1
    [ ! -x "$1" ] || [ -d "$1" ] || "${as_user[@]}" test -x "$1"
}

# is_program PATH: a compiled program (ELF), which finds its data beside itself.
is_program() { [ -f "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }

# copy_program DEST PROGRAM: copies PROGRAM to DEST/bin and prints the copy's name. Our
# programs read their data (the help file) from beside themselves, then from
# ../share/nimbolux: the files beside it that are not the build's own (archives, objects,
# CMake's bookkeeping) and that folder come along.
copy_program() {
    local dest=$1 program=$2 from file
    from=$(dirname "$program")
    mkdir -p "$dest/bin"
    cp "$program" "$dest/bin/"
    for file in "$from"/*; do
        [ -f "$file" ] && [ ! -x "$file" ] || continue
        case $file in
        *.a | *.o | *.cmake | *.copied | *.ninja | *.txt | *.json) continue ;;
        esac
        cp "$file" "$dest/bin/"
    done
    if [ -d "$from/../share/nimbolux" ]; then
        mkdir -p "$dest/share"
        cp -r "$from/../share/nimbolux" "$dest/share/"
    fi
    chmod -R a+rX "$dest"
    echo "$dest/bin/$(basename "$program")"
}

# copy_script DEST SCRIPT: copies SCRIPT and prints the copy's name. Our scripts source their
# helpers from their own folder or the one above it (saver_wayland.sh reads ../saver_process.sh):
# the files of both folders come along, in the same places relative to each other.
copy_script() {
    local dest=$1 script=$2 folder parent
    folder=$(cd "$(dirname "$script")" && pwd)
    parent=$(dirname "$folder")
    mkdir -p "$dest/$(basename "$folder")"
    find "$parent" -maxdepth 1 -type f -exec cp {} "$dest/" \;
    find "$folder" -maxdepth 1 -type f -exec cp {} "$dest/$(basename "$folder")/" \;
    chmod -R a+rX "$dest"
    echo "$dest/$(basename "$folder")/$(basename "$script")"
}

# usable_copy DEST PATH: PATH when the user can use it, else a copy under DEST (a fresh folder
# of it for each PATH), made as copy_program or copy_script makes it.
usable_copy() {
    local dest
    if user_can_use "$2"; then
        echo "$2"
        return
    fi
    mkdir -p "$1"
    dest=$(mktemp -d "$1/copy.XXXXXX")
    chmod 755 "$1" "$dest"
    if is_program "$2"; then
        copy_program "$dest" "$2"
    else
        copy_script "$dest" "$2"
    fi
}

# usable_sanitizer_options DEST: the sanitizers' options (ASAN_OPTIONS and the others) name
# suppression files, in the checkout when CI sets them: those the user cannot read are copied
# under DEST, and the options exported with the copies' names.
usable_sanitizer_options() {
    local dest=$1 variable value option options rewritten file
    for variable in ASAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS UBSAN_OPTIONS MSAN_OPTIONS; do
        value=${!variable:-}
        [ -n "$value" ] || continue
        rewritten=""
        IFS=: read -r -a options <<<"$value"
        for option in "${options[@]}"; do
            if [[ $option == suppressions=* ]]; then
                file=${option#suppressions=}
                if [ -f "$file" ] && ! user_can_use "$file"; then
                    mkdir -p "$dest/sanitizers"
                    chmod 755 "$dest" "$dest/sanitizers"
                    cp "$file" "$dest/sanitizers/$variable.supp"
                    chmod 644 "$dest/sanitizers/$variable.supp"
                    option=suppressions=$dest/sanitizers/$variable.supp
                fi
            fi
            rewritten=${rewritten:+$rewritten:}$option
        done
        export "$variable=$rewritten"
    done
}
