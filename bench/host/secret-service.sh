# Sourced by the host benchmark runs, inside their D-Bus session: a fresh home with an unlocked
# login keyring served by a real Secret Service. Exports HOME and the XDG folders for the programs
# measured; the keyring and the home go away when the run exits.
bench_home=$(mktemp -d)
mkdir -p "$bench_home/.local/share" "$bench_home/.config" "$bench_home/.cache" "$bench_home/runtime"
chmod 700 "$bench_home/runtime"
export HOME="$bench_home" XDG_DATA_HOME="$bench_home/.local/share" XDG_CONFIG_HOME="$bench_home/.config" \
  XDG_CACHE_HOME="$bench_home/.cache" XDG_RUNTIME_DIR="$bench_home/runtime"
# With a password on standard input the keyring daemon creates and unlocks the login keyring.
printf 'bench keyring password' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
bench_keyring=$!
trap 'kill "$bench_keyring" 2>/dev/null || true; rm -rf "$bench_home"' EXIT
for _ in $(seq 100); do
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true && break
  sleep 0.1
done
