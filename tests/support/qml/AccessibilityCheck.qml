import QtQuick

// The item tree walk the view tests share: every item that takes clicks or keys must be named to
// a screen reader. Such an item is an enabled MouseArea that accepts a button, an enabled
// TapHandler, a text input that can be typed into, or a Qt Quick button or combo box. It is
// named when the nearest item with an accessible role, itself or above it, has the role of a
// control and a name. An item a screen reader is told to skip (Accessible.ignored) is left out
// with what it holds, as the reader does.
QtObject {
    // The roles of things a screen reader can press, set or type into.
    readonly property var controlRoles: [
        Accessible.Button, Accessible.CheckBox, Accessible.RadioButton, Accessible.ComboBox,
        Accessible.EditableText, Accessible.PageTab, Accessible.Slider, Accessible.SpinBox,
        Accessible.MenuItem, Accessible.ListItem, Accessible.Link, Accessible.ButtonMenu,
        Accessible.ButtonDropDown
    ]

    function takesInput(obj) {
        if (obj.enabled === false)
            return false;
        if ("acceptedButtons" in obj && "pressAndHoldInterval" in obj) // MouseArea
            return obj.acceptedButtons !== 0;
        if ("gesturePolicy" in obj && "tapCount" in obj) // TapHandler
            return true;
        if ("cursorPosition" in obj && "readOnly" in obj) // TextInput, TextEdit and their controls
            return !obj.readOnly;
        if ("checkable" in obj && "autoExclusive" in obj) // AbstractButton
            return true;
        if ("displayText" in obj && "currentIndex" in obj && "popup" in obj) // ComboBox
            return true;
        return false;
    }

    function describe(obj) {
        const parts = [];
        for (let o = obj; o && parts.length < 5; o = o.parent)
            parts.unshift(o.objectName ? o.objectName : String(o).replace(/\(0x[0-9a-f]+.*\)$/, ""));
        return parts.join(" > ");
    }

    // Whether the nearest item with a role, `obj` or above it, names it as a control.
    function isNamed(obj) {
        for (let o = obj; o; o = o.parent) {
            const a = o.Accessible;
            if (a.ignored)
                return true;
            if (a.role !== Accessible.NoRole)
                return controlRoles.indexOf(a.role) >= 0 && a.name !== "";
        }
        return false;
    }

    function visit(obj, seen, found) {
        if (!obj || seen.has(obj))
            return;
        seen.add(obj);
        if ("modal" in obj && "contentItem" in obj && obj.contentItem) { // a popup: its own item
            visit(obj.contentItem.parent || obj.contentItem, seen, found);
            return;
        }
        if (obj.Accessible.ignored)
            return;
        if (takesInput(obj) && !isNamed(obj))
            found.push(describe(obj));
        // Handlers and popups (dialogs) sit in an item's data, not among its children; a popup's
        // own item holds its background, header, content and footer.
        const objects = obj.data ? Array.from(obj.data) : [];
        if (obj.children)
            objects.push(...Array.from(obj.children));
        for (const o of objects)
            visit(o, seen, found);
    }

    // What takes clicks or keys under `root` without a name, one path each (all named: empty).
    function unnamedControls(root) {
        const found = [];
        visit(root, new Set(), found);
        return found;
    }
}
