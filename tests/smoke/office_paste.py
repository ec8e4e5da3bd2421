#!/usr/bin/env python3
# Pastes the clipboard into a new LibreOffice Writer document through UNO, as Ctrl+V does, saves it as
# ODT and prints what was embedded, one line of JSON: for each picture frame its size as stored, the
# file it shows and that file's media type.
#   office_paste.py <UNO connection, e.g. pipe,name=x> <ODT file to write>
import json
import re
import sys
import time
import zipfile

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


connection, target = sys.argv[1], sys.argv[2]
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
ctx = None
deadline = time.monotonic() + 40
while ctx is None:
    try:
        ctx = resolver.resolve(f"uno:{connection};urp;StarOffice.ComponentContext")
    except Exception:
        if time.monotonic() > deadline:
            sys.exit("LibreOffice did not answer on " + connection)
        time.sleep(0.1)
smgr = ctx.ServiceManager
desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
dispatcher = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)
dispatcher.executeDispatch(doc.getCurrentController().getFrame(), ".uno:Paste", "", 0, ())
doc.storeToURL(uno.systemPathToFileUrl(target), (prop("FilterName", "writer8"),))
doc.close(True)
try:
    desktop.terminate()
except Exception:
    pass  # the office ends while it answers

with zipfile.ZipFile(target) as odt:
    content = odt.read("content.xml").decode()
    manifest = odt.read("META-INF/manifest.xml").decode()
    media = {}
    for entry in re.findall(r"<manifest:file-entry [^>]*>", manifest):
        path = re.search(r'manifest:full-path="([^"]*)"', entry)
        kind = re.search(r'manifest:media-type="([^"]*)"', entry)
        if path and kind:
            media[path.group(1)] = kind.group(1)
    frames = []
    for attributes, inner in re.findall(r"<draw:frame ([^>]*)>(.*?)</draw:frame>", content, re.S):
        width = re.search(r'svg:width="([^"]*)"', attributes)
        height = re.search(r'svg:height="([^"]*)"', attributes)
        href = re.search(r'<draw:image [^>]*xlink:href="([^"]*)"', inner)
        href = href.group(1) if href else ""
        frames.append({
            "width": width.group(1) if width else "",
            "height": height.group(1) if height else "",
            "href": href,
            "media_type": media.get(href, ""),
            "bytes": len(odt.read(href)) if href in odt.namelist() else 0,
        })
print(json.dumps({"frames": frames}))
