"""What this machine said about the setup's linked inputs at the moment of the link: which
installed Debian package owns each file the link took, what dpkg records of those
packages, the texts of their copyright files and of the kept source packages' files
(.dsc and notice files), and which linked inputs are objects that the build records as
compiling a header-only component (compiled-components.txt). The link records them (record_link.py); the release files are
written from the record, so they describe the bytes that were linked even when packages
were upgraded since and the setup was not linked again."""
import hashlib
import json
import os

import archive
import debian
import linkmap

FORMAT = 2


class Stale(Exception):
    pass


def record(map_path, build_dir, dep_roots, compiled_path):
    """The facts of the link whose map is map_path (dep_roots: {name: folder};
    compiled_path: the build's record of the objects that compile header-only components)."""
    with open(map_path, "rb") as f:
        map_bytes = f.read()
    pulled = linkmap.pulled_inputs(map_bytes.decode("utf-8", errors="replace"))
    inputs = {os.path.normpath(os.path.join(build_dir, linkmap.archive_of(name))) for name in pulled}
    roots = [os.path.normpath(root) for root in dep_roots.values()]
    # Our own objects and the bootstrap's folders belong to no package.
    foreign = sorted(p for p in inputs if not any(_is_under(p, r) for r in [os.path.normpath(build_dir)] + roots))
    owners = debian.owners(foreign)
    packages = {name: debian.package(name) for name in sorted(set(owners.values()))}
    texts = {}
    for name in packages:
        path = debian.doc_file(name)
        if os.path.isfile(path):
            texts[path] = _read(path)
    for root in roots:
        folder = os.path.join(root, "source")
        for file_name in sorted(os.listdir(folder)) if os.path.isdir(folder) else ():
            texts[os.path.join(folder, file_name)] = _read(os.path.join(folder, file_name))
    return {"format": FORMAT, "map_sha256": hashlib.sha256(map_bytes).hexdigest(),
            "owners": owners, "packages": packages, "texts": texts,
            "compiled_in": compiled_in(pulled, build_dir, compiled_path)}


def compiled_in(pulled, build_dir, compiled_path):
    """{component: [input]}: the pulled inputs that are objects the build recorded as
    compiling the component. An archive member is matched by its bytes, since the map
    gives only its file name, which several members may share."""
    by_digest = {}
    with open(compiled_path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            component, path = line.rstrip("\n").split("\t", 1)
            with open(path, "rb") as obj:
                by_digest[hashlib.sha256(obj.read()).hexdigest()] = component
    found = {}
    archives = {}
    for name in pulled:
        path = os.path.normpath(os.path.join(build_dir, linkmap.archive_of(name)))
        # Only what is there can be ours; the attribution names any other input.
        if not _is_under(path, os.path.normpath(build_dir)) or not os.path.isfile(path):
            continue
        if path == os.path.normpath(os.path.join(build_dir, name)):
            with open(path, "rb") as obj:
                contents = [obj.read()]
        else:
            member = name[len(linkmap.archive_of(name)) + 1:-1]
            if path not in archives:
                archives[path] = archive.members(path)
            contents = [body for member_name, body in archives[path] if member_name == member]
        for component in sorted({by_digest.get(hashlib.sha256(c).hexdigest()) for c in contents} - {None}):
            found.setdefault(component, []).append(name)
    return found


def write(path, facts):
    """Written whole or not at all: a link whose facts are missing is linked again."""
    partial = path + ".partial"
    with open(partial, "w", encoding="utf-8", newline="\n") as f:
        json.dump(facts, f, indent=1, sort_keys=True, ensure_ascii=False)
        f.write("\n")
    os.replace(partial, path)


class LinkFacts:
    """The recorded facts, read back for the link whose map is map_path."""

    def __init__(self, path, map_path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            facts = json.load(f)
        with open(map_path, "rb") as f:
            map_digest = hashlib.sha256(f.read()).hexdigest()
        if facts.get("format") != FORMAT or facts.get("map_sha256") != map_digest:
            raise Stale("%s was not recorded by the link that wrote %s: link the setup again"
                        % (path, map_path))
        self._owners = facts["owners"]
        self._packages = facts["packages"]
        self._texts = facts["texts"]
        self._compiled_in = facts["compiled_in"]

    def compiled_in(self, component):
        """The linked inputs that compile the header-only component, as the link found them."""
        return self._compiled_in.get(component, [])

    def owners(self, paths):
        """{path: package} for those of the paths that dpkg knew at the link."""
        return {p: self._owners[p] for p in paths if p in self._owners}

    def package(self, name):
        """What dpkg recorded of the package at the link: {field: value}."""
        return self._packages[name]

    def has_text(self, path):
        return os.path.normpath(path) in self._texts

    def text(self, path):
        """A copyright, licence or .dsc file as it read at the link."""
        path = os.path.normpath(path)
        if path not in self._texts:
            raise KeyError("%s was not recorded when the setup was linked (%s)" % (path, self.path))
        return self._texts[path]


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def _is_under(path, root):
    return not os.path.relpath(path, root).startswith("..")
