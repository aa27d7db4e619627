// y = mx + c
Polynomial {
    objectName: "formula-poly1"
    terms: [{coefficient: "m", power: 1}, {coefficient: "c", power: 0}]
    image: "poly1.svg"
}
