"""The raw data resources (RT_RCDATA) of a Windows image as pefile reads them: the one walk
of its resource directory that every Python checker of the setup uses."""
from dataclasses import dataclass

import pefile

RT_RCDATA = 10


@dataclass(frozen=True)
class Entry:
    name: str       # the entry's name, or "#<number>" for a numbered one
    language: int
    rva: int        # where its bytes are in the image
    size: int

    def data(self, pe):
        return pe.get_data(self.rva, self.size) if self.size else b""

    def file_offset(self, pe):
        return pe.get_offset_from_rva(self.rva)


def rcdata_entries(pe):
    """[Entry] of every RT_RCDATA entry in every language, in the directory's order."""
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    found = []
    # An image without resources has no directory at all.
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else ():
        if type_entry.id != RT_RCDATA:
            continue
        for name_entry in type_entry.directory.entries:
            name = str(name_entry.name) if name_entry.name is not None else "#%d" % name_entry.id
            for lang_entry in name_entry.directory.entries:
                data = lang_entry.data.struct
                found.append(Entry(name, lang_entry.id, data.OffsetToData, data.Size))
    return found
