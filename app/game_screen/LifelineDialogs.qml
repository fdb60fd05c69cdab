import QtQuick
import BibleKelvora

// The lifeline dialogs of the game screen: open(request) shows the dialog that the request names
// ("audienceChoice", "computerPoll", "hostCountdown") and finishes the request with the host's
// answer when the dialog closes. Each opening makes a fresh dialog. While one is open the game
// screen's keyboard stands aside (`isOpen`).
Item {
    id: dialogs
    readonly property bool isOpen: openCount > 0
    property int openCount: 0

    readonly property var components: ({
        "audienceChoice": audienceChoice,
        "computerPoll": computerPoll,
        "hostCountdown": hostCountdown
    })

    function propertiesFor(request) {
        const args = request.args || {};
        switch (request.kind) {
        case "computerPoll":
            return { "percentages": args.percentages || [] };
        case "hostCountdown":
            return {
                "title": String(args.title || ""),
                "message": String(args.message || ""),
                "seconds": Math.max(0, Math.round(Number(args.seconds) || 0))
            };
        default:
            return {};
        }
    }

    // Shows the request's dialog and returns it; a request of another kind is answered with no
    // value at once.
    function open(request) {
        const component = components[request.kind];
        if (!component) {
            console.warn("LifelineDialogs: no dialog for", request.kind);
            request.finish();
            return null;
        }
        const dialog = component.createObject(dialogs, propertiesFor(request));
        if (!dialog) {
            console.warn("LifelineDialogs: could not make the dialog for", request.kind);
            request.finish();
            return null;
        }
        dialogs.openCount += 1;
        dialog.closed.connect(() => {
            dialogs.openCount -= 1;
            const result = dialog.result; // undefined for the dialogs that answer nothing
            dialog.destroy();
            if (!request || request.isFinished)
                return;
            if (result === undefined)
                request.finish();
            else
                request.finish(result);
        });
        dialog.open();
        return dialog;
    }

    Component { id: audienceChoice; AudienceChoiceDialog {} }
    Component { id: computerPoll; ComputerPollDialog {} }
    Component { id: hostCountdown; HostTimerDialog {} }
}
